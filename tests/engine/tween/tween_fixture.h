// A running engine for tween tests: frames of a chosen length, a value holder
// component, and a record of events in the order they happened.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"

namespace engine::testing {

// A component with a plain field to tween, and a count of writes to it.
class Holder : public Component {
 public:
  float value = 0.0f;
  int writes = 0;
  float Value() const { return value; }
  void SetValue(float v) {
    value = v;
    ++writes;
  }
};

class TweenFixture : public ::testing::Test {
 protected:
  ~TweenFixture() override { Time::SetTimeScale(1.0f); }

  // `frames` frames of `seconds` each (real time; game time follows the time scale).
  void Step(double seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(seconds);
  }
  TweenManager& Tweens() { return TweenManager::Instance(); }
  // Appends to the event record; returns a callback that does so.
  std::function<void()> Note(std::string event) {
    return [this, event] { events.push_back(event); };
  }

  Engine engine{EngineConfig{.randomSeed = 1, .echoLogToConsole = false}};
  std::vector<std::string> events;
};

}  // namespace engine::testing
