// The sound card through SDL's audio device: SDL calls back on its own thread
// for every period of float stereo, and the callback given to Open fills it.
// Runs wherever SDL runs. Internal to engine/audio.
#pragma once

#include <cstddef>

#include "engine/audio/audio_output.h"
#include "engine/core/outcome.h"

namespace engine {

class SdlAudioOutput final : public AudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput() override { Close(); }
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // The process never opens a sound card (headless runs): SDL's audio is not
  // even started. Afterwards Open always fails.
  static void LeaveOutSoundCards();

  // Opens the default output (or the named one) for float stereo at about
  // sampleRate Hz in periods of periodFrames, and starts calling fill. Fails,
  // with the reason, when there is no sound card.
  Outcome<void> Open(const char* name, int sampleRate, int periodFrames, FillFunction fill, void* context) override;
  void Close() override;

  bool IsOpen() const override { return _device != 0; }
  // False once the card has been unplugged or its sound server went away.
  bool IsConnected() const override;
  // What the card agreed to.
  int SampleRate() const override { return _sampleRate; }
  int PeriodFrames() const override { return _periodFrames; }

 private:
  static void Callback(void* self, unsigned char* stream, int bytes);

  unsigned _device = 0;
  bool _subsystemStarted = false;
  int _sampleRate = 0;
  int _periodFrames = 0;
  FillFunction _fill = nullptr;
  void* _context = nullptr;
};

}  // namespace engine
