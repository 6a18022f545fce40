// The virtual joystick: the axis rule and direction of each variant, the knob
// pinned on the edge of its travel, and the rule that input starts on the base.
#include "game/util/joystick_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace {

using game::JoystickController;
using Type = JoystickController::JoystickType;
using Direction = JoystickController::JoystickDirection;

TEST(JoystickRule, EachVariantGivesItsAxesAndDirection) {
  struct Case {
    Type type;
    engine::Vector2 input;
    engine::Vector2 axes;
    Direction direction;
  } cases[] = {
      {Type::DPad, {0.0f, 0.0f}, {0.0f, -1.0f}, Direction::Down},  // both zero: the vertical counts as negative
      {Type::DPad, {0.6f, 0.3f}, {1.0f, 0.0f}, Direction::Right},
      {Type::DPadBoundless, {-0.2f, 0.2f}, {0.0f, 1.0f}, Direction::Up},  // a tie goes to the vertical
      {Type::DPad, {-0.9f, 0.1f}, {-1.0f, 0.0f}, Direction::Left},
      {Type::DPadAndXPad, {0.15f, 0.9f}, {0.0f, 1.0f}, Direction::Up},
      {Type::DPadAndXPad, {0.5f, 0.5f}, {0.7f, 0.7f}, Direction::DiagonalUpRight},
      {Type::DPadAndXpadBoundless, {-0.3f, -0.8f}, {-0.7f, -0.7f}, Direction::DiagonalDownLeft},
      {Type::XPad, {0.1f, -0.05f}, {0.7f, -0.7f}, Direction::DiagonalDownRight},
      {Type::XPadBoundless, {0.0f, 0.4f}, {-0.7f, 0.7f}, Direction::DiagonalUpLeft},
      {Type::Vertical, {0.5f, 0.4f}, {0.0f, 0.4f}, Direction::None},
      {Type::HorizontalBoundless, {0.5f, 0.4f}, {0.5f, 0.0f}, Direction::None},
      {Type::Basic, {1.0f, 0.0f}, {1.0f, 0.0f}, Direction::None},  // no direction outside the pads
  };
  for (const Case& c : cases) {
    const engine::Vector2 axes = JoystickController::ApplyAxisRule(c.type, c.input);
    EXPECT_FLOAT_EQ(axes.x, c.axes.x) << static_cast<int>(c.type) << " at " << c.input.x << ", " << c.input.y;
    EXPECT_FLOAT_EQ(axes.y, c.axes.y) << static_cast<int>(c.type) << " at " << c.input.x << ", " << c.input.y;
    EXPECT_EQ(JoystickController::DirectionOf(c.type, axes), c.direction) << static_cast<int>(c.type);
  }
}

// A base of 100 pixels across at (200, 200) on an unscaled canvas; the input
// area 300 across, the knob's travel 100.
class JoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
    engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& base = engine::GameObject::CreateUI("Joystick", &canvas.transform());
    base.SetActive(false);
    base.rectTransform()->SetSizeDelta({100, 100});
    engine::GameObject& knob = engine::GameObject::CreateUI("Knob", &base.transform());
    _joystick = &base.AddComponent<JoystickController>();
    _joystick->_baseRadius = 100;
    _joystick->_inputRadius = 300;
    _joystick->_knobMovementRadius = 100;
    _joystick->_joystickKnobRectTransform = *knob.rectTransform();
    _knob = knob.rectTransform();
    base.SetActive(true);
    _engine->Step(1.0 / 60);
    base.transform().SetPosition({200, 200, 0});
  }

  // One frame with the finger at (x, y) in `phase`, then the joystick reads it.
  void Finger(engine::TouchPhase phase, float x, float y) {
    engine::Input::BeginFrame();
    engine::Input::FeedTouch(0, phase, {x, y});
    _joystick->ReadInput();
  }

  std::unique_ptr<engine::Engine> _engine;
  JoystickController* _joystick = nullptr;
  engine::RectTransform* _knob = nullptr;
};

TEST_F(JoystickTest, ATouchPastTheKnobsTravelPinsTheKnobOnItsEdge) {
  Finger(engine::TouchPhase::Began, 200 + 90, 200 + 120);  // 150 pixels away, inside the input radius
  ASSERT_TRUE(_joystick->HasInput());
  EXPECT_FLOAT_EQ(_joystick->GetXAxis(), 0.6f);
  EXPECT_FLOAT_EQ(_joystick->GetYAxis(), 0.8f);
  EXPECT_NEAR(_knob->Position().x, 200 + 30, 1e-3);
  EXPECT_NEAR(_knob->Position().y, 200 + 40, 1e-3);

  Finger(engine::TouchPhase::Moved, 200 + 200, 200);  // beyond the input radius of 150
  EXPECT_FALSE(_joystick->HasInput());
  EXPECT_EQ(_joystick->GetXAxis(), 0.0f);
  EXPECT_NEAR(_knob->Position().x, 200, 1e-3) << "the knob goes back on the base";
}

TEST_F(JoystickTest, InputThatMustStartOnTheBaseIgnoresATouchThatSlidesOntoIt) {
  _joystick->_restrictInputStartToBase = true;
  Finger(engine::TouchPhase::Began, 200 + 80, 200);  // outside the base's radius of 50
  EXPECT_FALSE(_joystick->HasInput());
  Finger(engine::TouchPhase::Moved, 200 + 10, 200);  // now on the base, but it did not begin there
  EXPECT_FALSE(_joystick->HasInput());
  engine::Input::BeginFrame();
  _joystick->ReadInput();  // the finger lifts

  Finger(engine::TouchPhase::Began, 200 + 20, 200);
  ASSERT_TRUE(_joystick->HasInput());
  Finger(engine::TouchPhase::Moved, 200, 200 - 140);  // anywhere within the input radius from then on
  EXPECT_TRUE(_joystick->HasInput());
  EXPECT_FLOAT_EQ(_joystick->GetYAxis(), -1.0f);
}

TEST_F(JoystickTest, ABoundlessJoystickKeepsInputPastTheInputRadius) {
  _joystick->_boundlessJoystick = true;
  _joystick->_joystickType = Type::DPad;
  Finger(engine::TouchPhase::Began, 200 - 1000, 200 + 10);
  EXPECT_TRUE(_joystick->HasInput());
  EXPECT_EQ(_joystick->GetJoystickDirection(), Direction::Left);
  _joystick->DisableJoystick();
  EXPECT_FALSE(_joystick->HasInput());
  EXPECT_EQ(_joystick->GetJoystickDirection(), Direction::Left) << "the direction keeps its last value";
}

TEST_F(JoystickTest, OffTheGameScreenItNeitherReadsNorResets) {
  Finger(engine::TouchPhase::Began, 220, 200);
  ASSERT_TRUE(_joystick->HasInput());
  engine::Input::BeginFrame();
  _engine->Step(1.0 / 60);  // no screen controller: no game screen
  EXPECT_TRUE(_joystick->HasInput());
}

}  // namespace
