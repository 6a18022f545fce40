// The game scene as `chroma-catch --headless --no-render` runs it (or drawn, without --no-render), played by
// BotPlayer, its files in a data folder of its own (gone with the session).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "bench/bot_player.h"
#include "engine/audio/audio_capture_file.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/frontend/headless/headless_front_end.h"
#include "engine/platform/data_folder.h"
#include "game/scenes/game_scene.h"
#include "tests/support/temp_folder.h"

namespace benchsupport {

// How a session sounds: no audio graph at all, the graph timed but never mixed (a
// headless run's default), mixed into a WAV file in the data folder, or on the sound card.
enum class SoundType { None, Unmixed, Captured, SoundCard };

// The game scene in a headless front end that draws nothing, its files in a folder of its own.
class Session {
 public:
  // draw: every frame drawn in software at 540x960, as a headless run without --no-render.
  explicit Session(SoundType sound, float missShare = 0.1f, bool draw = false, std::uint32_t seed = 7)
      : _engine(EngineConfig{.randomSeed = seed, .echoLogToConsole = false}), _player(missShare) {
    DataFolder::SetOverride(_data.Path());
    HeadlessConfig config;
    config.draw = draw;
    config.randomSeed = 0;         // the engine's
    config.touchSupported = true;  // a phone: the bot steers with its finger
    if (sound == SoundType::Unmixed || sound == SoundType::Captured) {
      const bool mix = sound == SoundType::Captured;
      config.openSoundOutput = [mix] {
        Engine::Current().Service<AudioSystem>().Open({.mode = AudioOutputMode::Loopback, .mix = mix});
      };
    }
    if (sound == SoundType::SoundCard) {
      config.pacedToRealTime = true;
      config.openSoundOutput = [] { Engine::Current().Service<AudioSystem>().Open({.mode = AudioOutputMode::Device}); };
    }
    _frontEnd = std::make_unique<HeadlessFrontEnd>(_engine, config);
    if (sound == SoundType::Captured) {
      AudioSystem& audio = Engine::Current().Service<AudioSystem>();
      (void)_capture.Open(_data.Path() / "heard.wav", AudioSystem::kOutputChannels, audio.SampleRate());
      audio.SetRenderTap([this](std::span<const float> samples) { _capture.Write(samples); });
    }
    _frontEnd->SetInputHook([this](std::uint64_t) { _player.Feed(); });
    SceneManager::Register(game::GameScene::Definition());
    SceneManager::LoadScene(game::GameScene::Name);
  }
  ~Session() {
    Engine::Current().Service<AudioSystem>().SetRenderTap(nullptr);
    (void)_capture.Close();
    _frontEnd->Shutdown();
    _frontEnd.reset();
    DataFolder::SetOverride({});
  }

  bool Open() {
    return _frontEnd->RunUntil(
        [] { return SceneManager::ActiveScene().Name() == game::GameScene::Name && WorldController::Instance; }, 30);
  }
  void RunFrame() { _frontEnd->RunFrame(); }
  int Taps() const { return _player.Taps(); }

 private:
  testsupport::TempFolder _data;
  Engine _engine;
  AudioCaptureFile _capture;
  std::unique_ptr<HeadlessFrontEnd> _frontEnd;
  BotPlayer _player;
};

}  // namespace benchsupport
