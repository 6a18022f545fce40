#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/time.h"
#include "tests/game/ui/screens/screen_fixture.h"

namespace screentest {
namespace {

using Animator = game::UIAnimator;

// The pause screen opened during play, with the game's clock stopped as the
// pause screen stops it: everything here runs on real time only.
class AnimatorTest : public ScreenTest {
 protected:
  void OpenPause() {
    Build();
    Step();
    _controller->DisplayUIGame();
    engine::Time::SetTimeScale(0);
    _controller->DisplayUIPause();
  }
  Animator& PauseAnimator() const { return *ScreenOf(UIType::Pause).Animator(); }
  engine::RectTransform& Content() const { return *PauseAnimator().Content(); }
  float ScaleX() const { return Content().LocalScale().x; }
};

TEST_F(AnimatorTest, WhilePausedAScreenGrowsInWithAnOvershootAndShrinksToNothingAtTheCentre) {
  OpenPause();
  EXPECT_EQ(ScaleX(), 0.0f) << "it starts from nothing";
  float largest = 0;
  for (int frame = 0; frame < 7; ++frame) {  // to 0.117 s of 0.14
    Step();
    largest = std::max(largest, ScaleX());
  }
  EXPECT_EQ(engine::Time::DeltaTime(), 0.0f) << "the game's clock stands";
  EXPECT_GT(largest, 1.0f) << "the back-out curve overshoots";
  EXPECT_LT(largest, 1.2f) << "slightly";
  Step(2);  // past 0.14 s
  EXPECT_EQ(Content().LocalScale(), (engine::Vector3{1, 1, 1}));

  _controller->UIHide();
  Step(5);  // 0.083 s of 0.09
  EXPECT_NE(ScaleX(), 0.0f) << "still shrinking (past nothing, with the overshoot)";
  Step(1);
  EXPECT_EQ(Content().LocalScale(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(Content().AnchoredPosition(), (engine::Vector2{0, 0})) << "hidden at the centre, not off-canvas";
}

TEST_F(AnimatorTest, GrowingOutReachesTwiceTheSizeThenVanishesAtOnce) {
  OpenPause();
  PauseAnimator()._hideAnimation = Animator::HideAnimationType::ScaleNormalToBigAtCenter;
  Step(9);
  _controller->UIHide();
  Step(5);  // 0.083 s of 0.09
  EXPECT_NEAR(ScaleX(), 2.0f, 0.05f);
  EXPECT_EQ(Content().LocalScale().z, 1.0f);
  Step(1);
  EXPECT_EQ(Content().LocalScale(), (engine::Vector3{0, 0, 0}));
}

// A tap that lands while a screen still grows in: the shrink it asks for must
// be where the screen ends, not the grow that started first and ends later.
TEST_F(AnimatorTest, AScreenHiddenWhileItStillGrowsInEndsHidden) {
  struct Case {
    const char* name;
    Animator::HideAnimationType hide;
  };
  const Case cases[] = {{"shrinking", Animator::HideAnimationType::ScaleNormalToSmallAtCenter},
                        {"growing out", Animator::HideAnimationType::ScaleNormalToBigAtCenter}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewEngine();
    OpenPause();
    PauseAnimator()._hideAnimation = c.hide;
    Step(2);  // 0.033 s of the 0.14 s grow
    _controller->UIHide();
    Step(30);
    EXPECT_EQ(Content().LocalScale(), (engine::Vector3{0, 0, 0}));
  }
}

TEST_F(AnimatorTest, ASlideFromTheTopStartsAThousandUnitsUpWhateverTheScreen) {
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{720, 1600}}) {
    SCOPED_TRACE(height);
    _engine.reset();
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 3, .screenWidth = width, .screenHeight = height, .echoLogToConsole = false});
    Build();
    Step();
    ScreenOf(UIType::MainMenu).Animator()->_displayAnimation = Animator::DisplayAnimationType::TopToCenter;
    _controller->DisplayUIMainMenu();
    auto& content = *ScreenOf(UIType::MainMenu).Animator()->Content();
    EXPECT_EQ(content.AnchoredPosition(), (engine::Vector2{0, Animator::kSlideDistance}));
    EXPECT_EQ(Animator::kSlideDistance, 1000.0f);
    Step(9);
    EXPECT_EQ(content.AnchoredPosition(), (engine::Vector2{0, 0}));
  }
}

// A hidden screen is parked below the canvas; on a tall phone the canvas is
// taller than its 1920 reference units, and a parked screen must not peek in
// at the bottom edge over the game screen's mission line.
TEST_F(AnimatorTest, AParkedScreenStaysBelowTheScreenOnEveryPhoneShape) {
  for (const auto& [width, height] :
       {std::pair{540, 720}, std::pair{540, 960}, std::pair{540, 1170}, std::pair{540, 1260}, std::pair{1080, 2520}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    _engine.reset();
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 3, .screenWidth = width, .screenHeight = height, .echoLogToConsole = false});
    Build();
    Step();
    _controller->HideAllUI();
    Step();
    const auto corners = ScreenOf(UIType::Pause).Animator()->Content()->GetWorldCorners();
    EXPECT_LE(corners[1].y, 0.0f) << "the parked screen's top edge, in screen pixels from the bottom";
  }
}

}  // namespace
}  // namespace screentest
