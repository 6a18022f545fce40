// The touch ripple: it grows from the point pressed and fades, on real time, and
// only on a button that can be pressed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "game/ui/widgets/ui_button_android_native_animation.h"
#include "tests/support/log_capture.h"

namespace {

// Builds a button with a circle image as its child and the ripple component beside the button,
// then presses it by calling the component directly and steps the engine at 60 frames a second.
// Each test reads two things off the circle: its local scale, which shows the growth, and its
// alpha, which shows the fade. A step has to come before the first press, since the resting scale
// of zero is read after it.
class RippleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{.randomSeed = 3, .echoLogToConsole = false});
    engine::DeferAwakeScope asSceneBuilding;
    engine::GameObject& object = engine::GameObject::CreateUI("Button");
    object.rectTransform()->SetSizeDelta({200, 100});
    _button = &object.AddComponent<engine::Button>();
    _circle = &engine::GameObject::CreateUI("Ripple", &object.transform()).AddComponent<engine::Image>();
    _ripple = &object.AddComponent<game::UIButtonAndroidNativeAnimation>();
    _ripple->_circleImage = *_circle;
    _ripple->_pressedColor = engine::Color{1, 1, 1, 0};
  }
  void TearDown() override { _engine.reset(); }

  void Step(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so 0.25 s is 15 frames and a product just
    // under a whole number loses none.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) _engine->Step(1.0 / 60.0);
  }
  void Press() {
    engine::PointerEventData press;
    press.position = {0, 0};
    _ripple->OnPointerDown(press);
  }
  engine::Transform& Circle() const { return _circle->transform(); }

  std::unique_ptr<engine::Engine> _engine;
  engine::Button* _button = nullptr;
  engine::Image* _circle = nullptr;
  game::UIButtonAndroidNativeAnimation* _ripple = nullptr;
  testsupport::LogCapture _log;
};

TEST_F(RippleTest, APressGrowsTheCircleAndFadesItEvenWhileTheGameIsPaused) {
  Step(0.1);
  EXPECT_EQ(Circle().LocalScale(), (engine::Vector3{0, 0, 0}));
  engine::Time::SetTimeScale(0);
  Press();
  // The press itself sets the alpha to 1, before any frame and although the pressed colour was
  // given alpha 0.
  EXPECT_FLOAT_EQ(_circle->GetColor().a, 1.0f);
  Step(0.25);
  EXPECT_GT(Circle().LocalScale().x, 0.0f);
  EXPECT_LT(_circle->GetColor().a, 1.0f);
  Step(0.3);
  EXPECT_FLOAT_EQ(Circle().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(_circle->GetColor().a, 0.0f);
  engine::Time::SetTimeScale(1);
}

TEST_F(RippleTest, AButtonThatCannotBePressedDoesNotRipple) {
  Step(0.1);
  _button->SetInteractable(false);
  Press();
  // The other test finds the circle already growing 0.25 s after a press, so a scale of zero here
  // means no ripple began.
  Step(0.25);
  EXPECT_EQ(Circle().LocalScale(), (engine::Vector3{0, 0, 0}));
  EXPECT_FLOAT_EQ(_circle->GetColor().a, 0.0f);
}

}  // namespace
