// TimeSpan: the count-down text, components, totals and saturating arithmetic.
#include "engine/format/time_span.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/engine/format/format_printers.h"

namespace engine {
namespace {

// Pins down TimeSpan as a signed 64-bit count of ticks, 10,000,000 to the second, that clamps at
// its ends instead of wrapping. Spans are built from whole parts, fractional amounts or raw ticks,
// then checked through their text, components, totals or tick count. The text drops days,
// fractions and sign, so the exact checks compare spans or ticks instead. The tables print the
// tick count on failure, and PrintTo from format_printers.h does the same for spans compared
// directly.
TEST(TimeSpanTest, CountDownTextShowsHoursOfTheDayWithoutSign) {
  const struct {
    TimeSpan span;
    const char* text;
  } cases[] = {
      {TimeSpan::Zero(), "00:00:00"},
      {TimeSpan(0, 0, 59), "00:00:59"},
      {TimeSpan(1, 2, 3), "01:02:03"},
      {TimeSpan(0, 0, 0, 59, 999), "00:00:59"},  // fractions are cut, not rounded
      {TimeSpan(23, 59, 59), "23:59:59"},
      {TimeSpan(25, 0, 0), "01:00:00"},           // whole days are dropped
      {TimeSpan(3, 4, 5, 6), "04:05:06"},
      {-TimeSpan(1, 2, 3), "01:02:03"},           // negative spans show their absolute parts
      {TimeSpan::FromSeconds(-59), "00:00:59"},
      {TimeSpan::MaxValue(), "02:48:05"},         // 10675199.02:48:05.4775807
      {TimeSpan::MinValue(), "02:48:05"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.span.ToString(), c.text) << c.span.Ticks() << " ticks";
}

TEST(TimeSpanTest, PartsOverflowIntoLargerUnits) {
  EXPECT_EQ(TimeSpan(0, 90, 0), TimeSpan(1, 30, 0));
  EXPECT_EQ(TimeSpan(0, 0, 3600), TimeSpan(1, 0, 0));
  // With four arguments the first is days; with three it is hours. Adding or removing an argument
  // therefore shifts the meaning of the others.
  EXPECT_EQ(TimeSpan(1, 0, 0, 0), TimeSpan(24, 0, 0));
  // The fifth argument is milliseconds, and one millisecond is 10,000 ticks.
  EXPECT_EQ(TimeSpan(0, 0, 0, 0, 1).Ticks(), 10'000);
  // Parts may have mixed signs and are summed: 60 minutes less 30 leaves 30.
  EXPECT_EQ(TimeSpan(1, -30, 0), TimeSpan(0, 30, 0));
}

TEST(TimeSpanTest, ComponentsCarryTheSign) {
  const TimeSpan span(1, 2, 3, 4, 5);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 3);
  EXPECT_EQ(span.Seconds(), 4);
  EXPECT_EQ(span.Milliseconds(), 5);
  // Components are cut toward zero and share the span's sign, so -90 minutes is -1 hour and -30
  // minutes; rounding down would give -2 hours and +30 minutes.
  const TimeSpan negative = TimeSpan::FromMinutes(-90);
  EXPECT_EQ(negative.Hours(), -1);
  EXPECT_EQ(negative.Minutes(), -30);
  EXPECT_EQ(TimeSpan(25, 0, 0).Days(), 1);
  EXPECT_EQ(TimeSpan(25, 0, 0).Hours(), 1);
}

TEST(TimeSpanTest, TotalsAreFractional) {
  EXPECT_DOUBLE_EQ(TimeSpan(0, 90, 0).TotalHours(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan(23, 30, 0).TotalHours(), 23.5);
  EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan(0, 2, 30).TotalMinutes(), 2.5);
  EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 0, 1, 500).TotalSeconds(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(5'000).TotalMilliseconds(), 0.5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(-90).TotalHours(), -1.5);
}

TEST(TimeSpanTest, FractionalFactoriesRoundToTheNearestTick) {
  // 23.4 has no exact binary form, so cutting the product instead of rounding it could lose a
  // tick; an hour is 36,000,000,000 ticks.
  EXPECT_EQ(TimeSpan::FromHours(23.4).Ticks(), 842'400'000'000);
  EXPECT_EQ(TimeSpan::FromMinutes(1440), TimeSpan(24, 0, 0));
  EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan(24, 0, 0));
  EXPECT_EQ(TimeSpan::FromSeconds(0.98).Ticks(), 9'800'000);
  // This is 0.4 of a tick, which rounds to none.
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
  // This is -1.6 ticks: the nearest is -2, while cutting toward zero would give -1.
  EXPECT_EQ(TimeSpan::FromMilliseconds(-0.00016).Ticks(), -2);
}

TEST(TimeSpanTest, OutOfRangeAmountsSaturate) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN has no direction to saturate in, so it becomes zero.
  EXPECT_EQ(TimeSpan::FromDays(nan), TimeSpan::Zero());
  EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::FromHours(-1e300), TimeSpan::MinValue());
  // The range ends a little past 10,675,199 days, far below the largest int.
  EXPECT_EQ(TimeSpan(std::numeric_limits<int>::max(), 0, 0, 0), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan(std::numeric_limits<int>::min(), 0, 0, 0), TimeSpan::MinValue());

  const TimeSpan tick = TimeSpan::FromTicks(1);
  EXPECT_EQ(TimeSpan::MaxValue() + tick, TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::MinValue() - tick, TimeSpan::MinValue());
  EXPECT_EQ(TimeSpan::MinValue() + (-tick), TimeSpan::MinValue());
  EXPECT_EQ(TimeSpan::MaxValue() - (-tick), TimeSpan::MaxValue());
  // The negative end reaches one tick further than the positive one, so negating the minimum has
  // to clamp, while negating the maximum lands one tick above the minimum.
  EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
  EXPECT_EQ(-TimeSpan::MaxValue(), TimeSpan::MinValue() + tick);
}

TEST(TimeSpanTest, PartsAndWholeSecondsAtTheEndsOfTheRange) {
  constexpr int kIntMax = std::numeric_limits<int>::max();
  constexpr int kIntMin = std::numeric_limits<int>::min();
  // The division drops the last 4,775,807 ticks, less than a second, so one more whole second
  // passes the end of the range.
  constexpr std::int64_t kMaxWholeSeconds = INT64_MAX / TimeSpan::kTicksPerSecond;
  // At the upper end 477 ms is 4,770,000 ticks, 5,807 short of the limit, and 478 ms goes past it
  // and clamps. In the cancelling row 20,000,000 days equal 480,000,000 hours, leaving one minute;
  // clamping the parts before adding them would lose that result.
  const struct {
    TimeSpan span;
    std::int64_t ticks;
  } cases[] = {
      // The longest span has 10675199 days 02:48:05.4775807.
      {TimeSpan(10'675'199, 2, 48, 5, 477), INT64_MAX - 5'807},
      {TimeSpan(10'675'199, 2, 48, 5, 478), INT64_MAX},
      {TimeSpan(-10'675'199, -2, -48, -5, -477), INT64_MIN + 5'808},
      {TimeSpan(-10'675'199, -2, -48, -5, -478), INT64_MIN},
      // Parts each beyond the range on their own that cancel to something small.
      {TimeSpan(20'000'000, -480'000'000, 1, 0), TimeSpan::kTicksPerMinute},
      {TimeSpan(kIntMax, kIntMin, kIntMax, kIntMin, kIntMax), INT64_MAX},
      {TimeSpan(kIntMin, kIntMax, kIntMin, kIntMax, kIntMin), INT64_MIN},
      {TimeSpan::FromWholeSeconds(kMaxWholeSeconds), kMaxWholeSeconds * TimeSpan::kTicksPerSecond},
      {TimeSpan::FromWholeSeconds(kMaxWholeSeconds + 1), INT64_MAX},
      {TimeSpan::FromWholeSeconds(-kMaxWholeSeconds), -kMaxWholeSeconds * TimeSpan::kTicksPerSecond},
      {TimeSpan::FromWholeSeconds(-kMaxWholeSeconds - 1), INT64_MIN},
      {TimeSpan::FromWholeSeconds(INT64_MIN), INT64_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(c.span.Ticks(), c.ticks) << c.ticks;
}

TEST(TimeSpanTest, ArithmeticAndOrder) {
  TimeSpan span(1, 0, 0);
  span += TimeSpan(0, 30, 0);
  EXPECT_EQ(span, TimeSpan(1, 30, 0));
  // An hour and a half less two hours goes below zero without clamping: zero is not a limit.
  span -= TimeSpan(2, 0, 0);
  EXPECT_EQ(span, -TimeSpan(0, 30, 0));
  EXPECT_LT(span, TimeSpan::Zero());
  // One second is 10,000,000 ticks, a single tick more than the other side.
  EXPECT_GT(TimeSpan(0, 0, 1), TimeSpan::FromTicks(9'999'999));
}

}  // namespace
}  // namespace engine
