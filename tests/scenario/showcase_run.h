// The engine showcase run headless as the program runs it (software drawing,
// loopback sound), with one mouse pointer the test moves and presses. Scenario
// fixtures mix it in and call StartShowcase in SetUp.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene_manager.h"
#include "engine/frontend/headless/headless_front_end.h"
#include "engine/input/input.h"
#include "game/scenes/showcase_scene.h"

class ShowcaseRun {
 protected:
  void StartShowcase(int warmUpFrames, std::uint32_t seed = 5) {
    using namespace engine;
    _engine = std::make_unique<Engine>(EngineConfig{.randomSeed = seed, .echoLogToConsole = false});
    HeadlessConfig config;
    config.randomSeed = 0;  // the engine's
    config.openSoundOutput = [] { Engine::Current().Service<AudioSystem>().Open({.mode = AudioOutputMode::Loopback}); };
    _frontEnd = std::make_unique<HeadlessFrontEnd>(*_engine, config);
    _frontEnd->SetInputHook([this](std::uint64_t) {
      Input::FeedMousePosition(_pointer);
      Input::FeedMouseButton(0, _pressed);
    });
    SceneManager::Register(game::ShowcaseScene::Definition());
    SceneManager::LoadScene(game::ShowcaseScene::Name);
    _frontEnd->RunFrames(warmUpFrames);
  }
  void StopShowcase() {
    _frontEnd.reset();
    _engine.reset();
  }

  // The screen point (bottom-left origin) at a fraction of a named UI rectangle;
  // the rectangle's centre by default.
  static engine::Vector2 PointIn(const char* name, engine::Vector2 fraction = {0.5f, 0.5f}) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object || !object->rectTransform()) {
      ADD_FAILURE() << "no UI object named " << name;
      return {0, 0};
    }
    auto corners = object->rectTransform()->GetWorldCorners();
    engine::Vector3 min = corners[0], max = corners[2];
    return {min.x + (max.x - min.x) * fraction.x, min.y + (max.y - min.y) * fraction.y};
  }

  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<engine::HeadlessFrontEnd> _frontEnd;
  engine::Vector2 _pointer{-100, -100};
  bool _pressed = false;
};
