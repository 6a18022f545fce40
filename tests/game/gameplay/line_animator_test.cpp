// The background lines: the growth and drift worked out at start, the drift's
// direction and its speed-up with distance, one line sent back per period in
// turn, and the spread a scene gives its lines before the first frame.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "game/gameplay/line_animator.h"

namespace {

using engine::Transform;
using engine::Vector3;

// Three lines under one animator with its defaults; frames of a quarter second,
// an exact binary fraction, so the reset timer's sums are exact.
class LineAnimatorTest : public ::testing::Test {
 protected:
  static constexpr double Frame = 0.25;

  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 5, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
    engine::DeferAwakeScope asSceneBuilding;
    auto& holder = engine::GameObject::Create("Lines");
    _animator = &holder.AddComponent<game::lineAnimator>();
    for (int i = 0; i < 3; ++i) {
      auto& line = engine::GameObject::Create("Line " + std::to_string(i), &holder.transform());
      line.transform().SetPosition({0.0f, -1.0f - static_cast<float>(i), 0.0f});
      line.transform().SetLocalScale({5, 5, 1});
      _lines[static_cast<std::size_t>(i)] = &line.transform();
      _animator->_lineTransformArray.emplace_back(&line.transform());
    }
  }
  void TearDown() override { _engine.reset(); }

  void Step(int frames = 1, double dt = Frame) {
    for (int i = 0; i < frames; ++i) _engine->Step(dt);
  }
  bool AtStartPose(int line) const {
    const Transform& t = *_lines[static_cast<std::size_t>(line)];
    return t.Position() == _animator->_startPosition && t.LocalScale() == _animator->_startScale;
  }

  std::unique_ptr<engine::Engine> _engine;
  game::lineAnimator* _animator = nullptr;
  std::array<Transform*, 3> _lines{};
};

TEST_F(LineAnimatorTest, OneLineIsSentBackEachPeriodInTurn) {
  // The timer must pass the reset time: 12 quarter seconds reach 3 s, the 13th
  // passes it, and the timer starts again from 0.
  constexpr int kFramesPerSendBack = 13;
  int previous = -1;
  for (int line : {0, 1, 2, 0}) {
    SCOPED_TRACE(testing::Message() << "line " << line << " after line " << previous);
    Step(kFramesPerSendBack - 1);
    EXPECT_FALSE(AtStartPose(line)) << "not before the timer passes the reset time";
    Step();
    EXPECT_TRUE(AtStartPose(line));
    EXPECT_EQ(_animator->Index(), static_cast<std::size_t>((line + 1) % 3));
    if (previous >= 0) {
      EXPECT_FALSE(AtStartPose(previous)) << "the line sent back before has moved on";
    }
    previous = line;
  }
}

TEST_F(LineAnimatorTest, StartWorksOutTheDriftAndAHalfAgainWiderGrowth) {
  Step();
  EXPECT_FLOAT_EQ(_animator->MoveBy().y, -5.89f);
  EXPECT_FLOAT_EQ(_animator->ScaleBy().x, 42.0f);
  EXPECT_FLOAT_EQ(_animator->ScaleBy().y, 0.2f);
  EXPECT_FLOAT_EQ(_animator->ScaleBy().z, 0.0f);
}

TEST_F(LineAnimatorTest, LinesDriftTowardsTheEndFasterTheFartherTheyAreAndWiden) {
  struct Case {
    Vector3 end;        // the end position, giving the drift
    Vector3 direction;  // the unit drift
  };
  constexpr double dt = 1.0 / 64.0;
  for (const Case& c : {Case{{0, -5.1f, 0}, {0, -1, 0}}, Case{{4, 0.79f, 0}, {1, 0, 0}}}) {
    SCOPED_TRACE(testing::Message() << "towards " << c.end.x << ", " << c.end.y);
    engine::GameObject& holder = engine::GameObject::Create("Drifting Lines");
    auto& animator = holder.AddComponent<game::lineAnimator>();
    animator._endPosition = c.end;
    const Vector3 start = animator._startPosition;
    auto& near = engine::GameObject::Create("Near", &holder.transform()).transform();
    auto& far = engine::GameObject::Create("Far", &holder.transform()).transform();
    near.SetPosition(start);
    near.SetLocalScale(animator._startScale);
    far.SetPosition(start + c.direction * 2.0f);
    animator._lineTransformArray = {&near, &far};
    Step(1, dt);
    const float rate = animator._verticalSpeedMultiplier * static_cast<float>(dt);
    const Vector3 nearOffset = near.Position() - start;
    const Vector3 farOffset = far.Position() - start;
    EXPECT_NEAR(nearOffset.x, c.direction.x * rate, 1e-6f);
    EXPECT_NEAR(nearOffset.y, c.direction.y * rate, 1e-6f);
    // Two units out, the step is three times as long as at the start.
    EXPECT_NEAR(farOffset.x, c.direction.x * (2.0f + 3.0f * rate), 1e-5f);
    EXPECT_NEAR(farOffset.y, c.direction.y * (2.0f + 3.0f * rate), 1e-5f);
    EXPECT_NEAR(near.LocalScale().x - animator._startScale.x, 4.2f * static_cast<float>(dt), 1e-5f);
    EXPECT_NEAR(near.LocalScale().y, 0.02f * static_cast<float>(dt), 1e-7f);
    engine::GameObject::Destroy(holder);
    Step(1, dt);
  }
}

TEST_F(LineAnimatorTest, ALinePlacedAsSentBackAgoStandsWhereTheRunningLineWouldBe) {
  _animator->_lineTransformArray = {_lines[0]};
  _animator->_resetTime = 100.0f;  // no send-back in the way
  _animator->PlaceLine(*_lines[0], 0.0f);
  Step(6 * 64, 1.0 / 64.0);
  _animator->PlaceLine(*_lines[1], 6.0f);
  EXPECT_NEAR(_lines[1]->Position().y, _lines[0]->Position().y, 0.01f);
  EXPECT_NEAR(_lines[1]->LocalScale().x, _lines[0]->LocalScale().x, 1e-3f);
  EXPECT_NEAR(_lines[1]->LocalScale().y, _lines[0]->LocalScale().y, 1e-4f);
}

}  // namespace
