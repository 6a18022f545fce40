// Colour text both ways and a sample of the named colours against their web values.
#include "game/util/color_extension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace game {
namespace {

using engine::Color;

// Checks colours going from hex text and bytes to floats and back, along with a table of named
// colours. Expected values are written as bytes, and ExpectBytes compares them with each channel
// times 255, within float tolerance, adding the case's name to a failure. Reading and writing are
// tested apart first and then against each other for all 256 byte values.
void ExpectBytes(Color c, int r, int g, int b, int a, const char* what) {
  EXPECT_FLOAT_EQ(c.r * 255.0f, static_cast<float>(r)) << what;
  EXPECT_FLOAT_EQ(c.g * 255.0f, static_cast<float>(g)) << what;
  EXPECT_FLOAT_EQ(c.b * 255.0f, static_cast<float>(b)) << what;
  EXPECT_FLOAT_EQ(c.a * 255.0f, static_cast<float>(a)) << what;
}

TEST(ColorExtensionTest, NamedColoursHaveTheirWebValues) {
  struct Case {
    const char* name;
    Color color;
    int r, g, b;
  };
  // Among them the ones where the web values differ from X11's own table
  // (Gray, Green, Maroon, Purple) and DarkGray, lighter than Gray.
  const Case cases[] = {
      {"AliceBlue", ColorExtension::AliceBlue, 240, 248, 255},
      {"LightGoldenodYellow", ColorExtension::LightGoldenodYellow, 250, 250, 210},
      {"Red", ColorExtension::Red, 255, 0, 0},
      {"Gray", ColorExtension::Gray, 128, 128, 128},
      {"DarkGray", ColorExtension::DarkGray, 169, 169, 169},
      {"Green", ColorExtension::Green, 0, 128, 0},
      {"Maroon", ColorExtension::Maroon, 128, 0, 0},
      {"Purple", ColorExtension::Purple, 128, 0, 128},
      {"Crimson", ColorExtension::Crimson, 220, 20, 60},
      {"Olivedrab", ColorExtension::Olivedrab, 107, 142, 35},
      {"Mintcream", ColorExtension::Mintcream, 245, 255, 250},
      {"PaleVioletred", ColorExtension::PaleVioletred, 219, 112, 147},
      {"MediumSpringGreen", ColorExtension::MediumSpringGreen, 0, 250, 154},
      {"YellowGreen", ColorExtension::YellowGreen, 154, 205, 50},
  };
  // The table has no alpha column because each of these colours must be opaque, hence the fixed
  // 255.
  for (const Case& c : cases) ExpectBytes(c.color, c.r, c.g, c.b, 255, c.name);
}

TEST(ColorExtensionTest, HexToColorReadsShortAndLongForms) {
  ExpectBytes(ColorExtension::HexToColor("1F2428"), 0x1F, 0x24, 0x28, 255, "no #");
  ExpectBytes(ColorExtension::HexToColor("#57FF6DFF"), 0x57, 0xFF, 0x6D, 255, "8 digits");
  ExpectBytes(ColorExtension::HexToColor("#57ff6d80"), 0x57, 0xFF, 0x6D, 0x80, "lower case");
  // In the short forms each digit is doubled, so F80 reads as FF 88 00; a fourth digit is the
  // alpha, and C becomes CC.
  ExpectBytes(ColorExtension::HexToColor("F80"), 0xFF, 0x88, 0x00, 255, "3 digits");
  ExpectBytes(ColorExtension::HexToColor("#f80c"), 0xFF, 0x88, 0x00, 0xCC, "4 digits");
}

TEST(ColorExtensionTest, HexToColorGivesTransparentBlackForAnythingElse) {
  // Covers letters that are not hex, 5 and 7 digits, a # that is doubled or out of place, and
  // blanks around a valid value, which are not trimmed.
  for (const char* bad : {"xyz", "", "#", "#12345", "#1234567", "12#345", "##123", "#GG0000", " #FFF", "#FFF "})
    EXPECT_EQ(ColorExtension::HexToColor(bad), Color(0, 0, 0, 0)) << '"' << bad << '"';
}

TEST(ColorExtensionTest, ColorToHexRoundsHalfToEvenAndClamps) {
  EXPECT_EQ(ColorExtension::ColorToHex({1.0f, 0.5f, 0.0f, 1.0f}), "FF8000FF");  // 127.5 -> 128
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // -0.2 is clamped to 00 and 1.7 to FF, NaN gives 00, and 0.25 * 255 = 63.75 rounds to 64, which
  // is 40 in hex.
  EXPECT_EQ(ColorExtension::ColorToHex({-0.2f, 1.7f, nan, 0.25f}), "00FF0040");
}

TEST(ColorExtensionTest, EveryChannelByteSurvivesARoundTrip) {
  for (int v = 0; v < 256; ++v) {
    // Red, green and blue get different values for nearly every v, so swapping two of them would
    // show: 200 gives C83764C8. The digits are upper case to match what ColorToHex writes.
    std::string hex = fmt::format("{:02X}{:02X}{:02X}{:02X}", v, 255 - v, v / 2, v);
    EXPECT_EQ(ColorExtension::ColorToHex(ColorExtension::HexToColor(hex)), hex);
  }
}

TEST(ColorExtensionTest, ConstructionAndAlpha) {
  ExpectBytes(ColorExtension::RGBToColor(255, 128, 0), 255, 128, 0, 255, "opaque");
  Color half = ColorExtension::RGBToColor(10, 20, 30, 0.5f);
  ExpectBytes(ColorExtension::WithAlpha(half, 1.0f), 10, 20, 30, 255, "alpha replaced");
  // WithAlpha returns a new colour, and the one passed in keeps its alpha.
  EXPECT_FLOAT_EQ(half.a, 0.5f);
}

}  // namespace
}  // namespace game
