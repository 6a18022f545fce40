// Clock: real by default, fixed or moved by tests and scripts.
#include "engine/format/clock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/engine/format/format_printers.h"
#include "tests/engine/format/local_time_zone.h"

namespace engine {
namespace {

// Takes Clock through its states: following the system, fixed, and shifted by Advance. Clock keeps
// this state in static form, so TearDown returns it to system time after each test and no setting
// leaks into the next. Moving readings are bracketed by direct readings of the system clock, while
// fixed ones are compared exactly.
class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { Clock::UseSystemTime(); }

  static DateTime SystemLocalNow() { return DateTime::FromSystemClockLocal(std::chrono::system_clock::now()); }
  static DateTime SystemUtcNow() { return DateTime::FromSystemClockUtc(std::chrono::system_clock::now()); }
};

TEST_F(ClockTest, FollowsTheSystemClockByDefault) {
  EXPECT_FALSE(Clock::IsFixed());
  const DateTime before = SystemLocalNow();
  const DateTime now = Clock::Now();
  const DateTime after = SystemLocalNow();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
  const DateTime utcBefore = SystemUtcNow();
  const DateTime utcNow = Clock::UtcNow();
  EXPECT_LE(utcBefore, utcNow);
  EXPECT_LE(utcNow, SystemUtcNow());
}

TEST_F(ClockTest, ReportsLocalTimeAsNow) {
  // POSIX zone texts count west as positive, so -5:30 means five and a half hours ahead of UTC.
  const test::LocalTimeZone india("IST-5:30");
  const DateTime local = Clock::Now();
  const DateTime utc = Clock::UtcNow();  // read second: later by a moment
  const TimeSpan offset = local - utc;
  // The later UTC reading makes the difference fall slightly short of 5:30, hence the closed upper
  // bound and a minute of slack below.
  EXPECT_GT(offset, TimeSpan(5, 29, 0));
  EXPECT_LE(offset, TimeSpan(5, 30, 0));
}

TEST_F(ClockTest, FixedClockStandsStillAndMovesOnlyWhenAdvanced) {
  Clock::SetFixed(DateTime::NeverSet(), TimeSpan(2, 0, 0));
  EXPECT_TRUE(Clock::IsFixed());
  EXPECT_EQ(Clock::Now(), DateTime::NeverSet());
  EXPECT_EQ(Clock::Now(), DateTime::NeverSet());
  // The second argument is local time minus UTC: 16:13:10 local is 14:13:10 UTC.
  EXPECT_EQ(Clock::UtcNow(), DateTime::NeverSet() - TimeSpan(2, 0, 0));

  Clock::Advance(TimeSpan(23, 30, 0));
  EXPECT_EQ(Clock::Now(), DateTime::NeverSet() + TimeSpan(23, 30, 0));
  EXPECT_EQ(Clock::UtcNow(), DateTime::NeverSet() + TimeSpan(21, 30, 0));
  // The steps add up to 23 hours, which takes 16:13:10 to 15:13:10 on the next day.
  Clock::Advance(-TimeSpan(0, 30, 0));
  EXPECT_EQ(Clock::Now().ToString(), "03/28/2001 03:13:10 PM");
}

TEST_F(ClockTest, FixedClockTakesTheSystemOffsetByDefault) {
  const test::LocalTimeZone india("IST-5:30");
  Clock::SetFixed(DateTime(2024, 6, 1, 10, 0, 0));
  EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 6, 1, 4, 30, 0));
}

TEST_F(ClockTest, AdvancingTheSystemClockShiftsEveryLaterReading) {
  Clock::Advance(TimeSpan(48, 0, 0));
  EXPECT_FALSE(Clock::IsFixed());
  const DateTime before = SystemLocalNow() + TimeSpan(48, 0, 0);
  const DateTime now = Clock::Now();
  const DateTime after = SystemLocalNow() + TimeSpan(48, 0, 0);
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
  // The two readings may be taken in either order, so a minute of slack is allowed.
  EXPECT_GE(Clock::UtcNow(), SystemUtcNow() + TimeSpan(47, 59, 0));
}

TEST_F(ClockTest, UseSystemTimeClearsFixingAndShift) {
  Clock::SetFixed(DateTime(1999, 12, 31, 23, 59, 59));
  Clock::UseSystemTime();
  EXPECT_FALSE(Clock::IsFixed());
  Clock::Advance(TimeSpan(1000, 0, 0, 0));
  Clock::UseSystemTime();
  const DateTime now = Clock::Now();
  // A leftover shift of 1000 days would break this bound, and a leftover 1999 setting the one
  // below.
  EXPECT_LE(now, SystemLocalNow());
  EXPECT_GT(now, DateTime(2020, 1, 1));
}

}  // namespace
}  // namespace engine
