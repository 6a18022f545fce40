/*
 * Plays sound through an SDL audio device whose callback hands each buffer to the fill function
 * given to Open. Open starts SDL's audio subsystem, records the fill function, opens the device
 * and only then unpauses it; Close undoes this in reverse and also cleans up after a failed open.
 */
#include "engine/audio/backend/sdl/sdl_audio_output.h"

#include <SDL.h>

#include <fmt/format.h>

#include "engine/core/quiet_standard_error.h"

namespace engine {

namespace {
bool soundCardsLeftOut = false;
constexpr int kChannels = 2;
}  // namespace

void SdlAudioOutput::LeaveOutSoundCards() { soundCardsLeftOut = true; }

Outcome<void> SdlAudioOutput::Open(const char* name, int sampleRate, int periodFrames, FillFunction fill,
                                   void* context) {
  Close();
  if (soundCardsLeftOut) return Outcome<void>::Failure("sound cards were left out of this run");
  {
    // ALSA prints a line for every card it does not find; the audio system says
    // once that the game runs silent.
    QuietStandardError quiet;
    // SDL counts these starts, so _subsystemStarted lets Close give back exactly the one taken
    // here.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
      return Outcome<void>::Failure(fmt::format("no sound driver ({})", SDL_GetError()));
  }
  _subsystemStarted = true;
  _fill = fill;
  _context = context;
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = static_cast<Uint16>(periodFrames);
  wanted.callback = &SdlAudioOutput::Callback;
  wanted.userdata = this;
  SDL_AudioSpec got{};
  {
    QuietStandardError quiet;
    // Only the rate may differ from what was asked; SDL converts format and channels itself, so
    // Callback can rely on float stereo.
    _device = SDL_OpenAudioDevice(name, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  }
  if (_device == 0) {
    // Read before Close, whose SDL calls could replace the error text.
    std::string error = fmt::format("no sound device ({})", SDL_GetError());
    Close();
    return Outcome<void>::Failure(std::move(error));
  }
  _sampleRate = got.freq;
  _periodFrames = got.samples;
  // SDL opens devices paused; callbacks start here.
  SDL_PauseAudioDevice(_device, 0);
  return Outcome<void>::Success();
}

void SdlAudioOutput::Close() {
  if (_device != 0) SDL_CloseAudioDevice(_device);  // waits for a callback under way
  _device = 0;
  if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _subsystemStarted = false;
  _sampleRate = 0;
  _periodFrames = 0;
}

bool SdlAudioOutput::IsConnected() const {
  return _device != 0 && SDL_GetAudioDeviceStatus(_device) != SDL_AUDIO_STOPPED;
}

void SdlAudioOutput::Callback(void* self, unsigned char* stream, int bytes) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  // A stereo float frame is 8 bytes, so 4096 bytes make 512 frames.
  const auto frames = static_cast<std::size_t>(bytes) / (kChannels * sizeof(float));
  output->_fill(output->_context, reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
