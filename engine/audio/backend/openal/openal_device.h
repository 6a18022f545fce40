// The OpenAL Soft output behind the audio system: a playback device with its
// context, or a loopback device that mixes only when asked to (headless runs,
// and machines without a sound device). Internal to engine/audio.
#pragma once

#include <AL/alc.h>

#include <span>
#include <string>

#include "engine/core/outcome.h"

namespace engine {

class OpenAlDevice {
 public:
  OpenAlDevice() = default;
  ~OpenAlDevice() { Close(); }
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  // Opens a sound card (name empty: the system's default) and makes its
  // context current. Fails, with the reason, when there is none; OpenAL Soft
  // 1.19 does not fall back to a silent device by itself.
  Outcome<void> OpenPlayback(const std::string& name);
  // Opens a loopback device mixing float stereo at sampleRate Hz and makes its
  // context current. Fails, with the reason, when OpenAL lacks ALC_SOFT_loopback.
  Outcome<void> OpenLoopback(int sampleRate);
  void Close();

  // The process will mix only through loopback devices: OpenAL Soft is told,
  // before its first use, to load none of its sound-card back ends (a user's
  // own ALSOFT_DRIVERS still wins). Afterwards OpenPlayback always fails.
  // No effect once OpenAL has been used.
  static void LeaveOutSoundCards();

  bool IsOpen() const { return context_ != nullptr; }
  bool IsLoopback() const { return loopback_; }
  // False once a playback device has been unplugged or its server went away
  // (ALC_EXT_disconnect); always true for a loopback device.
  bool IsConnected() const;
  // Whether buffers may hold 32-bit float samples (AL_EXT_FLOAT32).
  bool HasFloatBuffers() const { return floatBuffers_; }
  // Whether stereo clips can skip panning (AL_SOFT_direct_channels).
  bool HasDirectChannels() const { return directChannels_; }

  // Loopback only: mixes frames stereo frames into out (2 * frames floats).
  void Render(std::span<float> out, int frames);

  // Logs and clears a pending OpenAL error; what names the operation. Returns
  // whether there was one.
  static bool ReportError(const char* what);

 private:
  Outcome<void> MakeContext(const ALCint* attributes);

  using RenderFunction = void(ALC_APIENTRY*)(ALCdevice*, ALCvoid*, ALCsizei);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  RenderFunction render_ = nullptr;
  bool loopback_ = false;
  bool canSeeDisconnect_ = false;
  bool floatBuffers_ = false;
  bool directChannels_ = false;
};

}  // namespace engine
