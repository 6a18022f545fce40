/*
 * Checks the conversions between RGB and hue, saturation and value in both directions. One table
 * of known pairs is read forward by the first test and backward by the second, so a row must hold
 * either way. The other tests cover inputs outside the normal range, a round trip over a grid of
 * colours, and alpha being ignored. Hue is counted in turns, so a third of the wheel is 1/3 and
 * not 120.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/color.h"

using engine::Color;

namespace {

constexpr float kTolerance = 1e-5f;

// Alpha is compared exactly with 1 and expected.a is not read: a colour made from hue, saturation
// and value must come out opaque.
void ExpectNear(Color actual, Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, kTolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, kTolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, kTolerance) << what;
  EXPECT_EQ(actual.a, 1.0f) << what;
}

struct HsvCase {
  const char* name;
  float h, s, v;
  Color rgb;
};

// Each corner of the colour wheel, a point between two, greys, and the
// pastel the game's city takes (saturation 0.56, full value).
const HsvCase kWheel[] = {
    {"red", 0.0f, 1.0f, 1.0f, {1, 0, 0}},
    {"yellow", 1.0f / 6, 1.0f, 1.0f, {1, 1, 0}},
    {"green", 2.0f / 6, 1.0f, 1.0f, {0, 1, 0}},
    {"cyan", 3.0f / 6, 1.0f, 1.0f, {0, 1, 1}},
    {"blue", 4.0f / 6, 1.0f, 1.0f, {0, 0, 1}},
    {"magenta", 5.0f / 6, 1.0f, 1.0f, {1, 0, 1}},
    {"orange", 1.0f / 12, 1.0f, 1.0f, {1, 0.5f, 0}},
    {"dark violet", 0.75f, 1.0f, 0.5f, {0.25f, 0, 0.5f}},
    {"city pastel", 200.0f / 360, 0.56f, 1.0f, {0.44f, 0.8133333f, 1.0f}},
    {"grey", 0.0f, 0.0f, 0.5f, {0.5f, 0.5f, 0.5f}},
    {"white", 0.0f, 0.0f, 1.0f, {1, 1, 1}},
    {"black", 0.0f, 0.0f, 0.0f, {0, 0, 0}},
};

}  // namespace

TEST(ColorHsvTest, HsvGivesTheWheelsColours) {
  for (const HsvCase& c : kWheel) ExpectNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb, c.name);
}

// Greys have no hue of their own, so the table gives them hue 0, and black saturation 0 as well. A
// grey row with another hue would still pass the forward test but fail here.
TEST(ColorHsvTest, RgbGivesBackHueSaturationAndValue) {
  for (const HsvCase& c : kWheel) {
    Color::Hsv hsv = Color::RGBToHSV(c.rgb);
    EXPECT_NEAR(hsv.h, c.h, kTolerance) << c.name;
    EXPECT_NEAR(hsv.s, c.s, kTolerance) << c.name;
    EXPECT_NEAR(hsv.v, c.v, kTolerance) << c.name;
  }
}

TEST(ColorHsvTest, HueGoesRoundAndTheRestIsHeldInRange) {
  struct Case {
    const char* name;
    float h, s, v;
    Color same;
  };
  // Hue wraps while saturation and value are clamped: 1 + 1/3 becomes 1/3, which is green, and
  // -1/3 becomes 2/3, which is blue. Saturation 3 counts as 1, and value -2 as 0.
  const Case cases[] = {
      {"a full turn is red again", 1.0f, 1.0f, 1.0f, {1, 0, 0}},
      {"past a turn", 1.0f + 1.0f / 3, 1.0f, 1.0f, {0, 1, 0}},
      {"below zero", -1.0f / 3, 1.0f, 1.0f, {0, 0, 1}},
      {"saturation above one", 0.0f, 3.0f, 1.0f, {1, 0, 0}},
      {"negative value", 0.5f, 1.0f, -2.0f, {0, 0, 0}},
  };
  for (const Case& c : cases) ExpectNear(Color::HSVToRGB(c.h, c.s, c.v), c.same, c.name);
  // Just under a full turn is still a red, not a wrap to sector six.
  Color almost = Color::HSVToRGB(0.9999999f, 1.0f, 1.0f);
  EXPECT_NEAR(almost.r, 1.0f, kTolerance);
  EXPECT_NEAR(almost.g, 0.0f, kTolerance);
}

TEST(ColorHsvTest, EveryColourOfAGridSurvivesTheRoundTrip) {
  constexpr int kSteps = 12;
  for (int ri = 0; ri <= kSteps; ++ri)
    for (int gi = 0; gi <= kSteps; ++gi)
      for (int bi = 0; bi <= kSteps; ++bi) {
        const Color rgb{ri / float(kSteps), gi / float(kSteps), bi / float(kSteps)};
        Color::Hsv hsv = Color::RGBToHSV(rgb);
        ASSERT_GE(hsv.h, 0.0f);
        // The upper bound is exclusive, because hue 1 would be a second name for the red at hue 0.
        ASSERT_LT(hsv.h, 1.0f);
        Color back = Color::HSVToRGB(hsv.h, hsv.s, hsv.v);
        ASSERT_NEAR(back.r, rgb.r, 1e-5f) << ri << "," << gi << "," << bi;
        ASSERT_NEAR(back.g, rgb.g, 1e-5f) << ri << "," << gi << "," << bi;
        ASSERT_NEAR(back.b, rgb.b, 1e-5f) << ri << "," << gi << "," << bi;
      }
}

TEST(ColorHsvTest, AlphaPlaysNoPart) {
  Color::Hsv seeThrough = Color::RGBToHSV({1, 0.5f, 0, 0.0f});
  Color::Hsv solid = Color::RGBToHSV({1, 0.5f, 0, 1.0f});
  EXPECT_EQ(seeThrough.h, solid.h);
  EXPECT_EQ(seeThrough.s, solid.s);
  EXPECT_EQ(seeThrough.v, solid.v);
}
