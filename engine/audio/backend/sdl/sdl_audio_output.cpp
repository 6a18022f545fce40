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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
      return Outcome<void>::Failure(fmt::format("no sound driver ({})", SDL_GetError()));
  }
  subsystemStarted_ = true;
  fill_ = fill;
  context_ = context;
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
    device_ = SDL_OpenAudioDevice(name, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  }
  if (device_ == 0) {
    std::string error = fmt::format("no sound device ({})", SDL_GetError());
    Close();
    return Outcome<void>::Failure(std::move(error));
  }
  sampleRate_ = got.freq;
  periodFrames_ = got.samples;
  SDL_PauseAudioDevice(device_, 0);
  return Outcome<void>::Success();
}

void SdlAudioOutput::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a callback under way
  device_ = 0;
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemStarted_ = false;
  sampleRate_ = 0;
  periodFrames_ = 0;
}

bool SdlAudioOutput::IsConnected() const {
  return device_ != 0 && SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED;
}

void SdlAudioOutput::Callback(void* self, unsigned char* stream, int bytes) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  const auto frames = static_cast<std::size_t>(bytes) / (kChannels * sizeof(float));
  output->fill_(output->context_, reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
