// Opening and closing OpenAL Soft devices; the loopback functions are looked
// up at run time so that an OpenAL without them only loses headless rendering.
#include "engine/audio/backend/openal/openal_device.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <fmt/format.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/quiet_standard_error.h"

namespace engine {

namespace {

using LoopbackOpenFunction = ALCdevice*(ALC_APIENTRY*)(const ALCchar*);
using FormatSupportedFunction = ALCboolean(ALC_APIENTRY*)(ALCdevice*, ALCsizei, ALCenum, ALCenum);

// No source is sent to an auxiliary effect slot; without sends OpenAL Soft
// keeps each of the voices it makes with its context smaller.
constexpr ALCint kNoAuxiliarySends[] = {ALC_MAX_AUXILIARY_SENDS, 0};

// Set once any device has been opened: OpenAL Soft reads its back-end list then.
bool openAlStarted = false;
bool soundCardsLeftOut = false;

template <class Function>
Function LookUp(ALCdevice* device, const char* name) {
  return reinterpret_cast<Function>(alcGetProcAddress(device, name));
}

}  // namespace

void OpenAlDevice::LeaveOutSoundCards() {
  if (openAlStarted) return;
  // Probing them would load PulseAudio, JACK and the rest only to mix nowhere.
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  soundCardsLeftOut = true;
}

Outcome<void> OpenAlDevice::OpenPlayback(const std::string& name) {
  Close();
  if (soundCardsLeftOut) return Outcome<void>::Failure("sound cards were left out of this run");
  openAlStarted = true;
  {
    // OpenAL Soft and ALSA print a line for every back end that finds no card;
    // the audio system says once that the game runs silent.
    QuietStandardError quiet;
    device_ = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  }
  if (!device_) {
    return Outcome<void>::Failure(name.empty() ? std::string("no default sound device")
                                               : fmt::format("no sound device \"{}\"", name));
  }
  loopback_ = false;
  const ALCint attributes[] = {kNoAuxiliarySends[0], kNoAuxiliarySends[1], 0};
  return MakeContext(attributes);
}

Outcome<void> OpenAlDevice::OpenLoopback(int sampleRate) {
  Close();
  openAlStarted = true;
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    return Outcome<void>::Failure("OpenAL has no ALC_SOFT_loopback");
  }
  auto open = LookUp<LoopbackOpenFunction>(nullptr, "alcLoopbackOpenDeviceSOFT");
  auto supported = LookUp<FormatSupportedFunction>(nullptr, "alcIsRenderFormatSupportedSOFT");
  render_ = LookUp<RenderFunction>(nullptr, "alcRenderSamplesSOFT");
  if (!open || !supported || !render_) return Outcome<void>::Failure("OpenAL lacks the loopback functions");
  device_ = open(nullptr);
  if (!device_) return Outcome<void>::Failure("the loopback device could not be opened");
  if (!supported(device_, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    Close();
    return Outcome<void>::Failure(fmt::format("the loopback device cannot mix float stereo at {} Hz", sampleRate));
  }
  loopback_ = true;
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,      ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,           ALC_FREQUENCY,        sampleRate,
                               kNoAuxiliarySends[0],     kNoAuxiliarySends[1], 0};
  return MakeContext(attributes);
}

Outcome<void> OpenAlDevice::MakeContext(const ALCint* attributes) {
  context_ = alcCreateContext(device_, attributes);
  if (!context_ || !alcMakeContextCurrent(context_)) {
    std::string error = fmt::format("no OpenAL context (ALC error 0x{:x})", alcGetError(device_));
    Close();
    return Outcome<void>::Failure(std::move(error));
  }
  canSeeDisconnect_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;
  floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
  directChannels_ = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
  // Sources are two-dimensional: no distance model, so nothing attenuates them
  // but their gain.
  alDistanceModel(AL_NONE);
  return Outcome<void>::Success();
}

void OpenAlDevice::Close() {
  if (context_) {
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    context_ = nullptr;
  }
  if (device_) {
    alcCloseDevice(device_);
    device_ = nullptr;
  }
  render_ = nullptr;
  loopback_ = false;
}

bool OpenAlDevice::IsConnected() const {
  if (!device_ || loopback_ || !canSeeDisconnect_) return device_ != nullptr;
  ALCint connected = 1;
  alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
  return connected != 0;
}

void OpenAlDevice::Render(std::span<float> out, int frames) {
  if (!render_ || frames <= 0 || out.size() < static_cast<std::size_t>(frames) * 2) return;
  render_(device_, out.data(), frames);
}

bool OpenAlDevice::ReportError(const char* what) {
  const ALenum error = alGetError();
  if (error == AL_NO_ERROR) return false;
  Log::Error(fmt::format("OpenAL error 0x{:x} in {}", error, what));
  return true;
}

}  // namespace engine
