// The fixture of the audio tests: an engine whose audio system mixes on the
// loopback output in step with simulated frames, and a listener on the mixed
// samples that keeps their peak.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace audiotest {

class LoopbackAudioTest : public ::testing::Test {
 protected:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  LoopbackAudioTest();
  ~LoopbackAudioTest() override;

  engine::AudioSystem& Audio() { return _engine.Service<engine::AudioSystem>(); }

  // A source on a new object, holding clip, not yet playing.
  engine::AudioSource& MakeSource(std::shared_ptr<const engine::AudioClip> clip);

  // Runs frames of kFrameSeconds (or the given length).
  void Step(int frames = 1, double seconds = kFrameSeconds);
  // The largest absolute sample mixed over the next frames.
  float PeakOver(int frames);
  // Simulated seconds until source stops playing, stepping frames of frameSeconds;
  // gives up (returning limit) after limit seconds.
  double SecondsUntilStopped(const engine::AudioSource& source, double limit, double frameSeconds = kFrameSeconds);

  // Log lines of the test so far, of any type.
  const std::vector<std::string>& LogLines() const { return _logLines; }
  bool Logged(const std::string& part) const;

  engine::Engine _engine{engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false}};
  float _peak = 0.0f;

 private:
  std::vector<std::string> _logLines;
  engine::Log::ListenerId _logListener = 0;
};

}  // namespace audiotest
