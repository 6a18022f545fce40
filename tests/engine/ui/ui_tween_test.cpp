// Tweens of UI values run on the tween library and stop with their target.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_tween.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace {

using namespace engine;

// Starts tweens on one image's colour, fill and position, then runs fixed frames of 1/60 s and
// reads the values back. Durations are chosen against those frames: 0.2 s is 12 frames, so
// Step(30) is well past the end.
class UiTweenTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    _image = &MakeImage(MakeCanvas().transform(), "Image", {0.0f, 0.0f}, {100.0f, 100.0f});
  }
  Image* _image = nullptr;
};

TEST_F(UiTweenTest, FadeColourAndFillReachTheirEnds) {
  _image->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
  UiTween::Fade(*_image, 0.0f, 0.5f).SetEase(Ease::Linear);
  // 15 frames are 0.25 s, half of the fade, so linear easing gives 0.5. The tolerance allows for a
  // frame either way, about 0.033.
  Step(15);
  EXPECT_NEAR(_image->Alpha(), 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(_image->GetColor().g, 0.5f);  // only the alpha moves
  Step(20);
  EXPECT_FLOAT_EQ(_image->Alpha(), 0.0f);

  UiTween::ColorTo(*_image, Color::White(), 0.2f);
  _image->SetType(Image::Type::Filled);
  _image->SetFillAmount(0.0f);
  UiTween::FillAmount(*_image, 1.0f, 0.2f);
  UiTween::AnchoredPositionY(*_image->rectTransform(), -1000.0f, 0.2f);
  Step(30);
  EXPECT_EQ(_image->GetColor(), Color::White());
  EXPECT_FLOAT_EQ(_image->FillAmount(), 1.0f);
  EXPECT_EQ(_image->rectTransform()->AnchoredPosition(), (Vector2{0.0f, -1000.0f}));
}

TEST_F(UiTweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
  Time::SetTimeScale(0.0f);
  TweenHandle paused = UiTween::Fade(*_image, 0.0f, 0.2f);
  UiTween::AnchoredPositionX(*_image->rectTransform(), 300.0f, 0.2f).SetUpdate(true);
  Step(30);
  EXPECT_FLOAT_EQ(_image->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(_image->rectTransform()->AnchoredPosition().x, 300.0f);
  EXPECT_TRUE(paused.IsActive());
  // The scale was set by a static call, so it is put back here; the EXPECTs above do not end the
  // test early.
  Time::SetTimeScale(1.0f);
}

TEST_F(UiTweenTest, ATweenDiesWithItsImage) {
  TweenHandle fade = UiTween::Fade(*_image, 0.0f, 1.0f);
  Step(5);
  GameObject::Destroy(_image->gameObject());
  // Only 10 of the fade's 60 frames have run, so it cannot have ended by itself.
  Step(5);
  EXPECT_FALSE(fade.IsActive());
}

}  // namespace
