/*
 * Checks the reading of single hex digits and of whole colours written in hex. A colour has three,
 * four, six or eight digits, without a leading hash sign; other lengths and stray characters give
 * an empty optional.
 */
#include "engine/math/hex.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

using engine::Color;
using engine::Hex;

TEST(HexTest, DigitsInEitherCase) {
  struct Case {
    char c;
    std::optional<int> value;
  };
  // The refused characters sit right beside the accepted ranges in ASCII: '/' and ':' around the
  // digits, '@' before 'A', '`' before 'a', and 'G' and 'g' after the last letters.
  const Case cases[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'f', 15},
                        {'g', std::nullopt}, {'G', std::nullopt}, {'/', std::nullopt}, {':', std::nullopt},
                        {'@', std::nullopt}, {'`', std::nullopt}, {' ', std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(Hex::Digit(c.c), c.value) << "'" << c.c << "'";
    EXPECT_EQ(Hex::IsDigit(c.c), c.value.has_value()) << "'" << c.c << "'";
  }
}

TEST(HexTest, ColoursInShortAndLongForms) {
  struct Case {
    std::string_view digits;
    int r, g, b, a;
  };
  // A short form doubles each digit, so F80 reads as FF, 88, 00, and a missing alpha means FF.
  const Case cases[] = {
      {"F80", 0xFF, 0x88, 0x00, 0xFF},      {"f80c", 0xFF, 0x88, 0x00, 0xCC},
      {"1F2428", 0x1F, 0x24, 0x28, 0xFF},   {"57ff6d80", 0x57, 0xFF, 0x6D, 0x80},
      {"00000000", 0x00, 0x00, 0x00, 0x00},
  };
  for (const Case& c : cases) {
    std::optional<Color> color = Hex::ParseColor(c.digits);
    ASSERT_TRUE(color) << c.digits;
    EXPECT_EQ(*color, (Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f})) << c.digits;
  }
}

TEST(HexTest, ColoursOfOtherLengthsOrWithNonDigitsAreRefused) {
  for (std::string_view bad : {"", "F", "FF", "FFFFF", "FFFFFFF", "FFFFFFFFF", "#FFF", "FFG", "FF FF0", "12345z78"})
    EXPECT_EQ(Hex::ParseColor(bad), std::nullopt) << '"' << bad << '"';
}

}  // namespace
