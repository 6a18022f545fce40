// A fresh engine per test, quiet, seeded, stepping at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"

class EngineTest : public ::testing::Test {
 protected:
  static constexpr double Frame = 1.0 / 60.0;
  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{.randomSeed = 7, .echoLogToConsole = false});
  }
  void TearDown() override { _engine.reset(); }
  void Step(int frames = 1, double dt = Frame) {
    for (int i = 0; i < frames; ++i) _engine->Step(dt);
  }
  engine::Engine& engine() { return *_engine; }

 private:
  std::unique_ptr<engine::Engine> _engine;
};
