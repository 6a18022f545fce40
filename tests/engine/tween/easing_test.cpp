// The easing curves at known points, and the default curve of a tween.
#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tween.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

struct CurvePoint {
  Ease ease;
  float t;
  float expected;
};

TEST(EasingTest, CurvesPassThroughKnownPoints) {
  const CurvePoint points[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::OutSine, 1.0f / 3.0f, 0.5f},
      // 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2: past the end value in the middle.
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
  };
  for (const CurvePoint& p : points)
    EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-5f) << Easing::Name(p.ease) << " at " << p.t;
}

// The peak lies near t = 0.58, between the ends, so it has to be searched for. Steps of 0.001 come
// close enough to it for the tolerance of 0.001.
TEST(EasingTest, OutBackOvershootsByAboutTenPercent) {
  float highest = 0.0f;
  for (int i = 0; i <= 1000; ++i) highest = std::max(highest, Easing::Evaluate(Ease::OutBack, i / 1000.0f));
  EXPECT_NEAR(highest, 1.0998f, 1e-3f);
}

// Evaluate must hold its input to [0, 1], so -0.5 gives 0 and 1.5 gives 1, also for curves that
// overshoot in between. The loop runs up to Ease::Count, so a curve added before that entry is
// checked too.
TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    auto ease = static_cast<Ease>(i);
    EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << Easing::Name(ease);
    EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << Easing::Name(ease);
    EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f) << Easing::Name(ease);
    EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f) << Easing::Name(ease);
    // The plain functions run into the pinned ends (no jump at either end).
    EXPECT_NEAR(Easing::Get(ease)(0.999999f), 1.0f, 2e-3f) << Easing::Name(ease);
    EXPECT_NEAR(Easing::Get(ease)(0.000001f), 0.0f, 2e-3f) << Easing::Name(ease);
  }
}

using EasedTweenTest = testing::TweenFixture;

// Two steps of 0.25 s reach the middle of a 1 s tween. OutQuad(0.5) = 0.75 gives 75, and
// OutBack(0.5) = 1.0876975 gives 108.76975, beyond the end value.
TEST_F(EasedTweenTest, TweenWithoutEaseFollowsOutQuadAndOneWithEaseFollowsIt) {
  float plain = 0.0f;
  float backed = 0.0f;
  Tween::To([&] { return plain; }, [&](float v) { plain = v; }, 100.0f, 1.0f);
  Tween::To([&] { return backed; }, [&](float v) { backed = v; }, 100.0f, 1.0f).SetEase(Ease::OutBack);
  Step(0.25, 2);
  EXPECT_NEAR(plain, 75.0f, 1e-3f);
  EXPECT_NEAR(backed, 108.76975f, 1e-3f);
  Step(0.25, 2);
  // The finish is compared exactly: a completed tween must leave the end value itself, not a
  // rounded interpolation.
  EXPECT_EQ(plain, 100.0f);
  EXPECT_EQ(backed, 100.0f);
}

}  // namespace
}  // namespace engine
