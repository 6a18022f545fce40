// Tweens of UI values run on the tween library and stop with their target.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_tween.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace {

using namespace engine;

// These tests put a 100 x 100 image on a canvas, start UiTween calls on it and step frames of 1/60
// s before reading the values back. The base SetUp has to run first, because it makes the engine
// that the canvas and the image are built in. image_ is a plain pointer, so a test that destroys
// the image must not read it afterwards.
class UiTweenTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    image_ = &MakeImage(MakeCanvas().transform(), "Image", {0.0f, 0.0f}, {100.0f, 100.0f});
  }
  Image* image_ = nullptr;
};

TEST_F(UiTweenTest, FadeColourAndFillReachTheirEnds) {
  image_->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
  UiTween::Fade(*image_, 0.0f, 0.5f).SetEase(Ease::Linear);
  // 15 frames are 0.25 s, half of the fade, so linear easing gives about 0.5. One frame is worth
  // 0.033 of alpha, which the tolerance covers.
  Step(15);
  EXPECT_NEAR(image_->Alpha(), 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(image_->GetColor().g, 0.5f);  // only the alpha moves
  Step(20);
  EXPECT_FLOAT_EQ(image_->Alpha(), 0.0f);

  UiTween::ColorTo(*image_, Color::White(), 0.2f);
  image_->SetType(Image::Type::Filled);
  image_->SetFillAmount(0.0f);
  UiTween::FillAmount(*image_, 1.0f, 0.2f);
  UiTween::AnchoredPositionY(*image_->rectTransform(), -1000.0f, 0.2f);
  Step(30);
  EXPECT_EQ(image_->GetColor(), Color::White());
  EXPECT_FLOAT_EQ(image_->FillAmount(), 1.0f);
  EXPECT_EQ(image_->rectTransform()->AnchoredPosition(), (Vector2{0.0f, -1000.0f}));
}

TEST_F(UiTweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
  Time::SetTimeScale(0.0f);
  TweenHandle paused = UiTween::Fade(*image_, 0.0f, 0.2f);
  // SetUpdate(true) puts this tween on real time: it ends within the 0.5 s stepped below, while
  // the fade stays at its start.
  UiTween::AnchoredPositionX(*image_->rectTransform(), 300.0f, 0.2f).SetUpdate(true);
  Step(30);
  EXPECT_FLOAT_EQ(image_->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(image_->rectTransform()->AnchoredPosition().x, 300.0f);
  EXPECT_TRUE(paused.IsActive());
  Time::SetTimeScale(1.0f);
}

TEST_F(UiTweenTest, ATweenDiesWithItsImage) {
  TweenHandle fade = UiTween::Fade(*image_, 0.0f, 1.0f);
  Step(5);
  GameObject::Destroy(image_->gameObject());
  Step(5);
  // Only 10 of the fade's 60 frames have run, so it cannot have ended by finishing.
  EXPECT_FALSE(fade.IsActive());
}

}  // namespace
