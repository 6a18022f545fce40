// The game scene as `chroma-catch --headless --no-render` runs it, played by
// BotPlayer, its files in a data folder of its own (gone with the session).
#pragma once

#include <memory>

#include "bench/bot_player.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/frontend/headless/headless_front_end.h"
#include "engine/platform/data_folder.h"
#include "game/scenes/game_scene.h"
#include "tests/support/temp_folder.h"

namespace benchsupport {

// The game scene in a headless front end that draws nothing, its files in a folder of its own.
class Session {
 public:
  explicit Session(bool sound, float missShare = 0.1f)
      : engine_(EngineConfig{.randomSeed = 7, .echoLogToConsole = false}), player_(missShare) {
    DataFolder::SetOverride(data_.Path());
    HeadlessConfig config;
    config.draw = false;
    config.randomSeed = 0;  // the engine's
    if (sound)
      config.openSoundOutput = [] {
        Engine::Current().Service<AudioSystem>().Open({.mode = AudioOutputMode::Loopback});
      };
    frontEnd_ = std::make_unique<HeadlessFrontEnd>(engine_, config);
    frontEnd_->SetInputHook([this](std::uint64_t) { player_.Feed(); });
    SceneManager::Register(game::GameScene::Definition());
    SceneManager::LoadScene(game::GameScene::Name);
  }
  ~Session() {
    frontEnd_->Shutdown();
    frontEnd_.reset();
    DataFolder::SetOverride({});
  }

  bool Open() {
    return frontEnd_->RunUntil(
        [] { return SceneManager::ActiveScene().Name() == game::GameScene::Name && WorldController::Instance; }, 30);
  }
  void RunFrame() { frontEnd_->RunFrame(); }
  int Taps() const { return player_.Taps(); }

 private:
  testsupport::TempFolder data_;
  Engine engine_;
  std::unique_ptr<HeadlessFrontEnd> frontEnd_;
  BotPlayer player_;
};

}  // namespace benchsupport
