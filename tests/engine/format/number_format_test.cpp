// Number texts: "{0:n0}" for integers and doubles, the overlay's "#" and "#.##".
#include "engine/format/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

// INT64_MIN is the row that matters most: its magnitude, 9,223,372,036,854,775,808, is one more
// than INT64_MAX, so code that negates the value before grouping would overflow. The rows at 999,
// 1000 and -999, -1000 pin where the first comma appears and that the sign never counts as a
// digit.
TEST(NumberFormatTest, GroupsIntegersInThousands) {
  const struct {
    std::int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {999'999, "999,999"},
      {1'000'000, "1,000,000"},
      {-1, "-1"},
      {-999, "-999"},
      {-1000, "-1,000"},
      {-1'234'567, "-1,234,567"},
      {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberFormat::WithThousands(c.value), c.text);
}

// The overloads must accept narrow and unsigned types too. The 8-bit types are character types in
// C++, so a text built by streaming them would show a character instead of -128 or 255, and the
// uint64_t maximum would turn into -1 if it passed through a signed 64-bit integer.
TEST(NumberFormatTest, GroupsEveryIntegerTypeIncludingItsMinimum) {
  EXPECT_EQ(NumberFormat::WithThousands(std::numeric_limits<int>::max()), "2,147,483,647");
  EXPECT_EQ(NumberFormat::WithThousands(std::numeric_limits<int>::min()), "-2,147,483,648");
  EXPECT_EQ(NumberFormat::WithThousands(std::numeric_limits<std::int8_t>::min()), "-128");
  EXPECT_EQ(NumberFormat::WithThousands(std::numeric_limits<std::uint8_t>::max()), "255");
  EXPECT_EQ(NumberFormat::WithThousands(std::numeric_limits<std::uint64_t>::max()), "18,446,744,073,709,551,615");
}

// A tie moves away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. Rounding comes before
// grouping, so 999.5 becomes 1000 and gains a comma. A negative value that rounds to zero loses
// its sign.
TEST(NumberFormatTest, GroupsDoublesRoundingTiesAwayFromZero) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {-0.4, "0"},  // no "-0"
      {0.5, "1"},
      {2.5, "3"},
      {-2.5, "-3"},
      {1234.4, "1,234"},
      {1234.5, "1,235"},
      {999.5, "1,000"},
      {999'999.5, "1,000,000"},
      {1e15, "1,000,000,000,000,000"},
      {123'456'789'012'345'678.0, "123,456,789,012,346,000"},  // 15 significant digits
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberFormat::WithThousands(c.value), c.text) << c.value;
}

TEST(NumberFormatTest, NearestWholeShowsNothingForZero) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, ""},     {0.4, ""},        {-0.4, ""},       {0.5, "1"},         {59.6, "60"},
      {60.0, "60"},  {60.5, "61"},     {-3.5, "-4"},     {1234.5, "1235"},   {99'999.9, "100000"},
      {1e20, "100000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberFormat::NearestWhole(c.value), c.text) << c.value;
}

TEST(NumberFormatTest, UpToTwoDecimalsDropsTrailingAndLeadingZeros) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, ""},
      {0.004, ""},
      {0.005, ".01"},
      {0.1, ".1"},
      {0.5, ".5"},
      {-0.5, "-.5"},
      {16.0, "16"},
      {16.6, "16.6"},
      {16.61, "16.61"},
      {16.999, "17"},
      {25.123, "25.12"},
      {9.995, "10"},   // 9.99499999999999921840... is 9.99500000000000 at 15 digits
      {1.005, "1.01"},
      {1'048'576.5, "1048576.5"},
      {1e8, "100000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberFormat::UpToTwoDecimals(c.value), c.text) << c.value;
}

TEST(NumberFormatTest, OverlayFrameRateLine) {
  // 59 frames over 0.98 s: 60.2 frames per second, 16.61 ms per frame.
  const double fps = 59 / 0.98;
  // 1000 / (59 / 0.98) is 980 / 59, about 16.6102, which shows as "16.61". The last check feeds a
  // tiny frame rate, whose 100,000,000 ms must appear in plain digits without an exponent.
  const double ms = 1000.0 / fps;
  EXPECT_EQ(NumberFormat::NearestWhole(fps), "60");
  EXPECT_EQ(NumberFormat::UpToTwoDecimals(ms), "16.61");
  EXPECT_EQ(NumberFormat::UpToTwoDecimals(1000.0 / 0.00001), "100000000");
}

}  // namespace
}  // namespace engine
