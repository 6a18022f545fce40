// DateTime: ticks of known dates, the calendar over its whole range, the
// "MM/dd/yyyy hh:mm:ss tt" text both ways, arithmetic and the system clock.
#include "engine/format/date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <stdexcept>

#include "engine/format/rounding.h"
#include "tests/engine/format/format_printers.h"
#include "tests/engine/format/local_time_zone.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Pins DateTime to known tick counts, then tests the calendar, text, arithmetic and clock
// conversions built on that scale. NeverSet, 27 March 2001 at 16:13:10, serves as the reference
// moment in many of the checks. The text samples are shared by the writing and the parsing test,
// so one table fixes both directions. Tests of local time set up a LocalTimeZone first, which
// keeps the expected values independent of the machine's own zone.
TEST(DateTimeTest, TicksOfKnownDates) {
  // A tick is 100 ns, counted from the start of year 1, so the second day begins at 86,400 *
  // 10,000,000 ticks. The last whole second of 9999 starts 9,999,999 ticks before the final tick.
  const struct {
    DateTime moment;
    std::int64_t ticks;
  } cases[] = {
      {DateTime(1, 1, 1), 0},
      {DateTime(1, 1, 2), 864'000'000'000},
      {DateTime(1970, 1, 1), 621'355'968'000'000'000},
      {DateTime(2001, 1, 1), 631'139'040'000'000'000},
      {DateTime(2001, 3, 27, 16, 13, 10), 631'213'063'900'000'000},
      {DateTime(9999, 12, 31, 23, 59, 59), DateTime::kMaxTicks - 9'999'999},
  };
  for (const auto& c : cases) EXPECT_EQ(c.moment.Ticks(), c.ticks) << c.moment.ToString();
  EXPECT_EQ(DateTime::NeverSet(), DateTime(2001, 3, 27, 16, 13, 10));
}

// A century year is a leap year only when 400 divides it: 2000 and 2400 are, 1900 and 2100 are
// not.
TEST(DateTimeTest, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_TRUE(DateTime::IsLeapYear(2004));
  EXPECT_FALSE(DateTime::IsLeapYear(2001));
  EXPECT_TRUE(DateTime::IsLeapYear(2400));
  EXPECT_FALSE(DateTime::IsLeapYear(2100));
  EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2001, 1), 31);
  EXPECT_EQ(DateTime::DaysInMonth(2001, 4), 30);
  EXPECT_EQ(DateTime::DaysInMonth(2001, 12), 31);
  // A month outside 1 to 12 has length 0 instead of raising an error.
  EXPECT_EQ(DateTime::DaysInMonth(2001, 0), 0);
  EXPECT_EQ(DateTime::DaysInMonth(2001, 13), 0);
}

// Walks every day from 1 January 1 to 31 December 9999 with a plain day
// counter and checks that ticks and calendar fields agree at each one.
TEST(DateTimeTest, CalendarFieldsMatchADayByDayWalkOfTheWholeRange) {
  int year = 1, month = 1, day = 1;
  std::int64_t days = 0;
  int mismatches = 0;
  // Stops after five mismatches, as one systematic error could otherwise print millions of lines;
  // the final check on the day count then fails too.
  while (year <= 9999 && mismatches < 5) {
    // The time 13:14:15 is added so that the fields must come out right in the middle of a day and
    // not just at midnight.
    const auto moment = DateTime::FromTicks(days * TimeSpan::kTicksPerDay + TimeSpan(13, 14, 15).Ticks());
    if (!moment || moment->Year() != year || moment->Month() != month || moment->Day() != day) {
      ADD_FAILURE() << "day " << days << " should be " << year << "-" << month << "-" << day;
      ++mismatches;
    }
    // The walk takes its month lengths from DaysInMonth, so it relies on the leap year test above
    // for those.
    if (++day > DateTime::DaysInMonth(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
    ++days;
  }
  // After the last day the counter stands at 3,652,059, and that many days of ticks must end
  // exactly one past the largest valid tick.
  EXPECT_EQ(days * TimeSpan::kTicksPerDay, DateTime::kMaxTicks + 1);
}

TEST(DateTimeTest, TimeOfDayFields) {
  // The five-part TimeSpan takes days, hours, minutes, seconds and milliseconds.
  const DateTime moment = DateTime(2001, 3, 27, 16, 13, 10) + TimeSpan(0, 0, 0, 0, 250);
  EXPECT_EQ(moment.Hour(), 16);
  EXPECT_EQ(moment.Minute(), 13);
  EXPECT_EQ(moment.Second(), 10);
  EXPECT_EQ(moment.Millisecond(), 250);
  // Date and TimeOfDay split the moment without loss: midnight of the day, and the rest down to
  // the milliseconds.
  EXPECT_EQ(moment.Date(), DateTime(2001, 3, 27));
  EXPECT_EQ(moment.TimeOfDay(), TimeSpan(0, 16, 13, 10, 250));
}

// Each pair is used both ways, so the moment must be a whole second and the text exactly what
// ToString writes.
struct TextSample {
  DateTime moment;
  const char* text;
};

// Hour 0 is written as 12 AM, hour 12 as 12 PM and hour 13 as 01 PM; years are padded to four
// digits.
const TextSample kTextCases[] = {
    {DateTime::NeverSet(), "03/27/2001 04:13:10 PM"},
    {DateTime(2001, 1, 1, 0, 0, 0), "01/01/2001 12:00:00 AM"},  // midnight
    {DateTime(2001, 1, 1, 0, 59, 59), "01/01/2001 12:59:59 AM"},
    {DateTime(2001, 1, 1, 1, 0, 0), "01/01/2001 01:00:00 AM"},
    {DateTime(2001, 1, 1, 11, 59, 59), "01/01/2001 11:59:59 AM"},
    {DateTime(2001, 1, 1, 12, 0, 0), "01/01/2001 12:00:00 PM"},  // noon
    {DateTime(2001, 1, 1, 13, 5, 9), "01/01/2001 01:05:09 PM"},
    {DateTime(2024, 12, 31, 23, 59, 59), "12/31/2024 11:59:59 PM"},
    {DateTime(2000, 2, 29, 6, 7, 8), "02/29/2000 06:07:08 AM"},
    {DateTime(1, 1, 1), "01/01/0001 12:00:00 AM"},
    {DateTime(999, 5, 6), "05/06/0999 12:00:00 AM"},
    {DateTime(9999, 12, 31, 23, 59, 59), "12/31/9999 11:59:59 PM"},
};

TEST(DateTimeTest, WritesTwelveHourText) {
  for (const TextSample& c : kTextCases) EXPECT_EQ(c.moment.ToString(), c.text);
  EXPECT_EQ(DateTime::NeverSet().ToString(), DateTime::kNeverSetText);
}

TEST(DateTimeTest, ParsesItsOwnText) {
  for (const TextSample& c : kTextCases) EXPECT_EQ(DateTime::Parse(c.text), c.moment) << c.text;
  // Parse accepts the AM/PM marker in any mix of cases, although ToString writes capitals.
  EXPECT_EQ(DateTime::Parse("03/27/2001 04:13:10 pm"), DateTime::NeverSet());
  EXPECT_EQ(DateTime::Parse("01/01/2001 12:00:00 aM"), DateTime(2001, 1, 1));
}

TEST(DateTimeTest, TextRoundTripKeepsWholeSeconds) {
  std::mt19937_64 random(27032001);
  std::uniform_int_distribution<std::int64_t> ticks(0, DateTime::kMaxTicks);
  for (int i = 0; i < 2000; ++i) {
    // Dereferencing is fine here because the distribution spans exactly the valid ticks, both ends
    // included.
    const DateTime moment = *DateTime::FromTicks(ticks(random));
    // The text has no fractions, so the expected moment is cut down, not rounded: 10.9 seconds
    // read back as 10.
    const DateTime wholeSeconds = moment - TimeSpan::FromTicks(moment.Ticks() % TimeSpan::kTicksPerSecond);
    EXPECT_EQ(DateTime::Parse(moment.ToString()), wholeSeconds) << moment.ToString();
  }
}

TEST(DateTimeTest, RejectsMalformedText) {
  // Parsing is by fixed positions, so a sign or a space where a digit belongs is refused, even
  // where a lenient number reader would accept "+3". Fields must also name a real date and an hour
  // from 1 to 12.
  const char* malformed[] = {
      "",
      "03/27/2001 04:13:10",       // no AM/PM
      "03/27/2001 04:13:10 PM ",   // trailing space
      " 03/27/2001 04:13:10 PM",   // leading space
      "3/27/2001 04:13:10 PM",     // one-digit month
      "03/27/01 04:13:10 PM",      // two-digit year
      "03/27/2001 4:13:10 PM",     // one-digit hour
      "03/27/2001  4:13:10 PM",    // space in place of a digit
      "03-27-2001 04:13:10 PM",    // wrong separators
      "03/27/2001T04:13:10 PM",
      "03/27/2001 04.13.10 PM",
      "13/01/2001 04:13:10 PM",    // month 13
      "00/01/2001 04:13:10 PM",    // month 0
      "01/00/2001 04:13:10 PM",    // day 0
      "02/30/2001 04:13:10 PM",    // 30 February
      "02/29/2001 04:13:10 PM",    // not a leap year
      "02/29/1900 04:13:10 PM",    // not a leap year either
      "04/31/2001 04:13:10 PM",    // April has 30 days
      "03/27/0000 04:13:10 PM",    // there is no year 0
      "03/27/2001 00:13:10 AM",    // the dial has no hour 0
      "03/27/2001 13:13:10 PM",    // nor hour 13
      "03/27/2001 04:60:10 PM",
      "03/27/2001 04:13:60 PM",
      "03/27/2001 04:13:10 XM",
      "03/27/2001 04:13:10 P.",
      "03/27/2001 04:13:10 AMX",
      "+3/27/2001 04:13:10 PM",
      "ab/cd/efgh ij:kl:mn PM",
  };
  for (const char* text : malformed) EXPECT_FALSE(DateTime::Parse(text).has_value()) << '"' << text << '"';
}

// FromParts and FromTicks answer bad values with an empty optional, while the constructor throws
// std::out_of_range. The tick range includes both 0 and kMaxTicks; one step outside either end is
// refused.
TEST(DateTimeTest, InvalidPartsAreRejected) {
  EXPECT_FALSE(DateTime::FromParts(2001, 2, 29).has_value());
  EXPECT_FALSE(DateTime::FromParts(2001, 1, 1, 24).has_value());
  EXPECT_FALSE(DateTime::FromParts(10000, 1, 1).has_value());
  EXPECT_FALSE(DateTime::FromParts(0, 12, 31).has_value());
  EXPECT_EQ(DateTime::FromParts(2000, 2, 29), DateTime(2000, 2, 29));
  EXPECT_THROW(DateTime(2001, 13, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2001, 1, 1, 0, 60), std::out_of_range);
  EXPECT_FALSE(DateTime::FromTicks(-1).has_value());
  EXPECT_FALSE(DateTime::FromTicks(DateTime::kMaxTicks + 1).has_value());
  EXPECT_EQ(DateTime::FromTicks(DateTime::kMaxTicks), DateTime::MaxValue());
}

TEST(DateTimeTest, AddsAndSubtractsSpans) {
  EXPECT_EQ((DateTime::NeverSet() + TimeSpan(1, 0, 0, 0)).ToString(), "03/28/2001 04:13:10 PM");
  // The same two hours after 23:00 on 28 February reach the 29th in 2000 but 1 March in 1900.
  EXPECT_EQ(DateTime(2000, 2, 28, 23, 0, 0) + TimeSpan(2, 0, 0), DateTime(2000, 2, 29, 1, 0, 0));
  EXPECT_EQ(DateTime(1900, 2, 28, 23, 0, 0) + TimeSpan(2, 0, 0), DateTime(1900, 3, 1, 1, 0, 0));
  EXPECT_EQ(DateTime(2001, 1, 1) - TimeSpan(0, 0, 1), DateTime(2000, 12, 31, 23, 59, 59));
  // From 27 February to 2 March is three days in 2001 and four in 2000, because of the leap day.
  EXPECT_EQ(DateTime(2001, 3, 2) - DateTime(2001, 2, 27), TimeSpan(3, 0, 0, 0));
  EXPECT_EQ(DateTime(2000, 3, 2) - DateTime(2000, 2, 27), TimeSpan(4, 0, 0, 0));
  EXPECT_EQ(DateTime(2001, 1, 1) - DateTime(2001, 1, 2), -TimeSpan(24, 0, 0));
  EXPECT_LT(DateTime(2001, 1, 1), DateTime(2001, 1, 1, 0, 0, 1));
}

// Sums that leave the calendar stop at its first or last tick; they neither wrap around nor throw.
TEST(DateTimeTest, ArithmeticSaturatesAtTheEndsOfTheCalendar) {
  const TimeSpan tick = TimeSpan::FromTicks(1);
  EXPECT_EQ(DateTime::MaxValue() + tick, DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue() - tick, DateTime::MinValue());
  EXPECT_EQ(DateTime::NeverSet() + TimeSpan::MaxValue(), DateTime::MaxValue());
  EXPECT_EQ(DateTime::NeverSet() + TimeSpan::MinValue(), DateTime::MinValue());
  // Taking away the most negative span moves forward, so this one ends at the maximum.
  EXPECT_EQ(DateTime::NeverSet() - TimeSpan::MinValue(), DateTime::MaxValue());
}

TEST(DateTimeTest, MissionRefreshRoundsElapsedHoursHalfToEven) {
  // Elapsed hours, narrowed to float, are rounded with ties to even and compared with 23.
  const struct {
    TimeSpan elapsed;
    bool refreshes;
  } cases[] = {
      {TimeSpan(23, 24, 0), false},  // 23.4 -> 23
      {TimeSpan(23, 30, 0), true},   // 23.5 -> 24
      {TimeSpan(22, 30, 0), false},  // 22.5 -> 22
      {TimeSpan(24, 0, 0), true},
  };
  const DateTime lastRefresh = *DateTime::Parse(DateTime::kNeverSetText);
  for (const auto& c : cases) {
    // The values 22.5 and 23.5 are exact in float, so narrowing keeps them true ties.
    const auto hours = static_cast<float>(((lastRefresh + c.elapsed) - lastRefresh).TotalHours());
    // The tie at 23.5 goes to the even 24, so a refresh is already due half an hour before a full
    // day has passed.
    EXPECT_EQ(Rounding::RoundHalfToEvenToInt(hours) > 23, c.refreshes) << c.elapsed.TotalHours();
  }
}

TEST(DateTimeTest, ConvertsFromAndToTheSystemClockInUtc) {
  using std::chrono::system_clock;
  EXPECT_EQ(DateTime::FromSystemClockUtc(system_clock::time_point{}), DateTime(1970, 1, 1));
  const system_clock::time_point neverSet = std::chrono::sys_days{std::chrono::year{2001} / 3 / 27} + 16h + 13min +
                                            10s + 250ms + 123ns;
  const DateTime moment = DateTime::FromSystemClockUtc(neverSet);
  EXPECT_EQ(moment.Ticks(), DateTime::NeverSet().Ticks() + 2'500'001);  // 250 ms and one whole tick of 123 ns
  // Of the 123 ns only one 100 ns tick was kept, so the way back comes out 23 ns early.
  EXPECT_EQ(moment.UtcToSystemClock(), neverSet - 23ns);
  // Times before 1970 floor to the earlier tick.
  EXPECT_EQ(DateTime::FromSystemClockUtc(system_clock::time_point{} - 1ns).Ticks(), DateTime::kUnixEpochTicks - 1);
  // A 64-bit nanosecond clock reaches only about 292 years either side of 1970, so years 1 and
  // 9999 are clamped to its ends.
  EXPECT_EQ(DateTime::MinValue().UtcToSystemClock(), system_clock::time_point::min());
  EXPECT_EQ(DateTime::MaxValue().UtcToSystemClock(), system_clock::time_point::max());
}

TEST(DateTimeTest, ConvertsFromAndToTheSystemClockInLocalTime) {
  const test::LocalTimeZone india("IST-5:30");
  // NeverSet is read as UTC here: 16:13:10 plus 1.5 s is 16:13:11.5, and adding 5:30 gives
  // 21:43:11.5 local time.
  const std::chrono::system_clock::time_point instant = DateTime::NeverSet().UtcToSystemClock() + 1500ms;
  const DateTime local = DateTime::FromSystemClockLocal(instant);
  EXPECT_EQ(local, DateTime(2001, 3, 27, 21, 43, 11) + TimeSpan(0, 0, 0, 0, 500));
  EXPECT_EQ(local.LocalToSystemClock(), instant);
}

TEST(DateTimeTest, LocalTimeFollowsSummerTime) {
  // Standard time is one hour ahead of UTC; summer time, one hour more, runs from the last Sunday
  // in March to the last Sunday in October.
  const test::LocalTimeZone centralEurope("CET-1CEST,M3.5.0,M10.5.0/3");
  const DateTime winter(2001, 1, 15, 12, 0, 0);
  const DateTime summer(2001, 7, 15, 12, 0, 0);
  EXPECT_EQ(DateTime::FromSystemClockLocal(winter.UtcToSystemClock()), winter + TimeSpan(1, 0, 0));
  EXPECT_EQ(DateTime::FromSystemClockLocal(summer.UtcToSystemClock()), summer + TimeSpan(2, 0, 0));
  // On the way back the offset must be the one in force on that date: noon in July is 10:00 UTC,
  // whatever the season when the test runs.
  EXPECT_EQ(summer.LocalToSystemClock(), (summer - TimeSpan(2, 0, 0)).UtcToSystemClock());
}

}  // namespace
}  // namespace engine
