// Ties-to-even rounding, including the values next to a tie and the edges of
// the integer range.
#include "engine/format/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Adding 0.5 and taking the floor would fail here: 0.49999999999999994 + 0.5 rounds up to 1.0 in
// double arithmetic, and 2^52 + 1 plus 0.5 becomes 2^52 + 2. The -0.5 row accepts either sign of
// zero, because -0.0 compares equal to 0.0.
TEST(RoundingTest, TiesGoToTheEvenNeighbour) {
  const struct {
    double value;
    double rounded;
  } cases[] = {
      {0.0, 0.0},   {0.5, 0.0},   {1.5, 2.0},   {2.5, 2.0},   {3.5, 4.0},    {-0.5, 0.0},
      {-1.5, -2.0}, {-2.5, -2.0}, {22.5, 22.0}, {23.5, 24.0}, {127.5, 128.0}, {23.4, 23.0},
      {0.49999999999999994, 0.0},  // the largest double below 0.5
      {0.5000000000000001, 1.0},   // the smallest above it
      {-2.5000000000000004, -3.0},
      {4503599627370497.0, 4503599627370497.0},  // 2^52 + 1: already whole, and odd
      {1e300, 1e300},
  };
  for (const auto& c : cases) EXPECT_EQ(Rounding::RoundHalfToEven(c.value), c.rounded) << c.value;
}

TEST(RoundingTest, FloatsRoundTheSame) {
  EXPECT_EQ(Rounding::RoundHalfToEvenToInt(23.5f), 24);
  EXPECT_EQ(Rounding::RoundHalfToEvenToInt(22.5f), 22);
  EXPECT_EQ(Rounding::RoundHalfToEvenToInt(23.4f), 23);
  // 0.5f * 255.0f is exactly 127.5, a tie whose even neighbour is 128.
  EXPECT_EQ(Rounding::RoundHalfToEvenToInt(0.5f * 255.0f), 128);
}

TEST(RoundingTest, NonFiniteValuesAndIntegerEdges) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // NaN compares unequal to itself, so EXPECT_EQ could not check this result.
  EXPECT_TRUE(std::isnan(Rounding::RoundHalfToEven(nan)));
  EXPECT_EQ(Rounding::RoundHalfToEven(-infinity), -infinity);
  EXPECT_EQ(Rounding::RoundHalfToEvenToInt(nan), 0);
  EXPECT_EQ(Rounding::RoundHalfToEvenToInt(infinity), INT64_MAX);
  EXPECT_EQ(Rounding::RoundHalfToEvenToInt(-1e300), INT64_MIN);
  // 2^63 is one above INT64_MAX, so it must saturate before any cast, since an out-of-range
  // conversion is undefined. -2^63 on the next line is exactly INT64_MIN and still fits.
  EXPECT_EQ(Rounding::RoundHalfToEvenToInt(9223372036854775808.0), INT64_MAX);
  EXPECT_EQ(Rounding::RoundHalfToEvenToInt(-9223372036854775808.0), INT64_MIN);
  EXPECT_EQ(Rounding::RoundHalfToEvenToInt(-2.5), -2);
}

}  // namespace
}  // namespace engine
