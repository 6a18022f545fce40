// The sound card as the AudioSystem drives it: opened for float stereo, it
// calls back on its own thread for every period, and the callback given to
// Open fills it. Each platform's backend folder supplies it (SDL's audio
// device on the desktop and in the browser).
#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/outcome.h"

namespace engine {

class AudioOutput {
 public:
  // Fills out with frames interleaved stereo frames, on the output's own thread.
  using FillFunction = void (*)(void* context, float* out, std::size_t frames);

  virtual ~AudioOutput() = default;

  // Opens the default output (or the named one) for float stereo at about
  // sampleRate Hz in periods of periodFrames, and starts calling fill. Fails,
  // with the reason, when there is no sound card.
  virtual Outcome<void> Open(const char* name, int sampleRate, int periodFrames, FillFunction fill, void* context) = 0;
  virtual void Close() = 0;

  virtual bool IsOpen() const = 0;
  // False once the card has been unplugged or its sound server went away.
  virtual bool IsConnected() const = 0;
  // What the card agreed to.
  virtual int SampleRate() const = 0;
  virtual int PeriodFrames() const = 0;

  // A closed output of the platform's.
  static std::unique_ptr<AudioOutput> MakePlatform();
  // The process never opens a sound card (headless runs): the platform's audio
  // is not even started. Afterwards Open always fails.
  static void LeaveOutPlatformSoundCards();
};

}  // namespace engine
