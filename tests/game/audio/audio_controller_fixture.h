// The audio controller's world: an engine mixing on the loopback output, the
// shipped audio asset read with short test clips under the names it gives
// (menu music 0.5 s, the first song 0.75 s, every effect 1 s), the game's mixer,
// and a save controller in a fresh data folder whose record holds the volumes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/services/audio_controller.h"
#include "game/services/save/save_game_controller.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace audiotest {

class AudioControllerTest : public ::testing::Test {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr double kMenuSeconds = 0.5;
  static constexpr double kSongSeconds = 0.75;
  static constexpr double kEffectSeconds = 1.0;

  AudioControllerTest();
  ~AudioControllerTest() override;

  void Step(int frames = 1, double seconds = kFrameSeconds);
  // Steps frames until the clock since start-up has moved by `seconds` of game time.
  void StepSeconds(double seconds);

 protected:
  // The controller on an object of its own; `configure` sets its scene fields
  // before its Awake. The mixer is the fixture's unless configure changes it.
  game::AudioController& StartController(const std::function<void(game::AudioController&)>& configure = {});
  // Loads the audio asset from text instead of the shipped file (before StartController).
  void UseAudioAssetText(const std::string& json);

  game::SaveGameData& Saved() { return game::SaveGameController::Instance->SaveGameData(); }

  // A clip of that many seconds: a quiet tone, so that the mix is not silence.
  static engine::AudioClipRef Tone(const std::string& name, double seconds);

  float MixerDecibels(std::string_view parameter) const;
  int SourceCount() const;
  bool Logged(const std::string& part) const;

  engine::Engine _engine{engine::EngineConfig{.randomSeed = 7, .echoLogToConsole = false}};
  std::shared_ptr<engine::AudioMixer> _mixer;
  testsupport::TempFolder _folder;
  testsupport::LogCapture _log;
  game::AudioController* _controller = nullptr;
};

}  // namespace audiotest
