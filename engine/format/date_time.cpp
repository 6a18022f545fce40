// Calendar arithmetic on ticks and the game's date-time text.
#include "engine/format/date_time.h"

#include <fmt/format.h>

#include <array>
#include <ctime>
#include <stdexcept>

namespace engine {
namespace {

using Ticks100ns = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

constexpr int kMaxYear = 9999;
// 400 years hold 97 leap days: 400 * 365 + 97 = 146,097. The shorter cycles hold 24 leap days per
// 100 years and 1 per 4 years.
constexpr std::int64_t kDaysPer400Years = 146'097;
constexpr std::int64_t kDaysPer100Years = 36'524;
constexpr std::int64_t kDaysPer4Years = 1'461;
constexpr std::int64_t kDaysPerYear = 365;

// Days before each month (index 0 = January), and the year's total at index 12.
constexpr std::array<int, 13> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Month must be 1 to 12, as it indexes the table unchecked. The leap day counts only from March
// on: March 2024 starts after 59 + 1 = 60 days.
int DaysBeforeMonth(int year, int month) {
  return kDaysBeforeMonth[month - 1] + ((month > 2 && DateTime::IsLeapYear(year)) ? 1 : 0);
}

// Days in the full years from 1 to year - 1, so year 1 gives 0. For 1970, y is 1969: 718,685 + 492
// - 19 + 4 = 719,162 days, which is kUnixEpochTicks divided by the ticks of a day.
std::int64_t DaysBeforeYear(int year) {
  const std::int64_t y = year - 1;
  return y * kDaysPerYear + y / 4 - y / 100 + y / 400;
}

// The one gate for calendar parts, shared by the throwing constructor and FromParts. It refuses
// second 60, so a leap second has to be folded before it gets here.
bool AreValidParts(int year, int month, int day, int hour, int minute, int second) {
  return year >= 1 && year <= kMaxYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
         second >= 0 && second < 60;
}

// Does no checking: callers run AreValidParts first, because a bad month would index outside the
// table and a bad day would run on into another month.
std::int64_t TicksOfParts(int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t days = DaysBeforeYear(year) + DaysBeforeMonth(year, month) + (day - 1);
  return days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
         second * TimeSpan::kTicksPerSecond;
}

// Reads a fixed-width run of decimal digits; -1 when any character is not a digit.
int ReadDigits(std::string_view text, std::size_t offset, std::size_t count) {
  // The caller guarantees that offset + count lies within the text; Parse does so by checking the
  // length first.
  int value = 0;
  for (std::size_t i = offset; i < offset + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Only text is folded, so upperCase has to be in capitals already. The folding covers ASCII
// letters alone and does not depend on the locale.
bool EqualsIgnoringCase(std::string_view text, std::string_view upperCase) {
  if (text.size() != upperCase.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = (text[i] >= 'a' && text[i] <= 'z') ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
    if (c != upperCase[i]) return false;
  }
  return true;
}

// The moment's day and time of day from a broken-down local time.
std::optional<DateTime> FromBrokenDownTime(const std::tm& parts) {
  const int second = parts.tm_sec > 59 ? 59 : parts.tm_sec;  // a leap second folds into :59
  // std::tm counts years from 1900 and months from 0. A year outside 1 to 9999 comes back as
  // nullopt, which the caller has to handle.
  return DateTime::FromParts(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                             second);
}

std::chrono::system_clock::time_point ClampedSystemTime(Ticks100ns sinceUnixEpoch) {
  using std::chrono::system_clock;
  // The limits are converted to ticks rather than the ticks to the clock's unit: on a nanosecond
  // clock, a moment in the year 3000 would overflow in the conversion before it could be compared.
  // Rounding the limits inwards keeps the final cast in range.
  if (sinceUnixEpoch > std::chrono::floor<Ticks100ns>(system_clock::duration::max())) return system_clock::time_point::max();
  if (sinceUnixEpoch < std::chrono::ceil<Ticks100ns>(system_clock::duration::min())) return system_clock::time_point::min();
  return system_clock::time_point(std::chrono::duration_cast<system_clock::duration>(sinceUnixEpoch));
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  if (!AreValidParts(year, month, day, hour, minute, second)) {
    throw std::out_of_range(fmt::format("DateTime: {:04}-{:02}-{:02} {:02}:{:02}:{:02} is not a valid moment", year,
                                        month, day, hour, minute, second));
  }
  _ticks = TicksOfParts(year, month, day, hour, minute, second);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  if (!AreValidParts(year, month, day, hour, minute, second)) return std::nullopt;
  // Goes through the private tick constructor, as the parts have been checked and need no second
  // pass through the throwing one.
  return DateTime(TicksOfParts(year, month, day, hour, minute, second));
}

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks) {
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return DateTime(ticks);
}

// Must stay the same moment as kNeverSetText: 16:13:10 here is 04:13:10 PM there. Change both
// together.
DateTime DateTime::NeverSet() { return DateTime(2001, 3, 27, 16, 13, 10); }

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  // The length is the gap between neighbouring entries: April is 120 - 90 = 30. December needs the
  // extra entry at index 12: 365 - 334 = 31.
  return kDaysBeforeMonth[month] - kDaysBeforeMonth[month - 1];
}

// Peel off 400-, 100-, 4- and 1-year cycles; the last year of a 100- or 4-year
// cycle keeps the leap day, hence the clamps to 3.
DateTime::CalendarDate DateTime::Calendar() const {
  // Days since 1 January of year 1, counted from 0. Take 31 December 2000, day 730,484: four
  // 400-year cycles leave 146,096 days.
  std::int64_t days = _ticks / TimeSpan::kTicksPerDay;
  const std::int64_t cycles400 = days / kDaysPer400Years;
  days -= cycles400 * kDaysPer400Years;
  std::int64_t cycles100 = days / kDaysPer100Years;
  // In the example 146,096 / 36,524 is exactly 4, though the day still belongs to the fourth
  // century of the cycle. Clamped to 3, it leaves 36,524 days, then 24 four-year cycles leave
  // 1,460.
  if (cycles100 == 4) cycles100 = 3;
  days -= cycles100 * kDaysPer100Years;
  const std::int64_t cycles4 = days / kDaysPer4Years;
  days -= cycles4 * kDaysPer4Years;
  std::int64_t years = days / kDaysPerYear;
  // 1,460 / 365 gives 4 again; clamped to 3, it leaves day 365, the 366th day of a leap year.
  if (years == 4) years = 3;
  days -= years * kDaysPerYear;

  // The extra 1 is there because day 0 lies in year 1. The example gives 1600 + 300 + 96 + 3 + 1 =
  // 2000.
  const int year = static_cast<int>(cycles400 * 400 + cycles100 * 100 + cycles4 * 4 + years + 1);
  int month = 1;
  while (month < 12 && days >= DaysBeforeMonth(year, month + 1)) ++month;
  // December 2000 starts after 335 days, so day 365 of the year is 365 - 335 + 1 = 31.
  return {year, month, static_cast<int>(days - DaysBeforeMonth(year, month)) + 1};
}

// Each of these three repeats the whole calendar split. Code that needs several parts should call
// Calendar() once, as ToString does.
int DateTime::Year() const { return Calendar().year; }
int DateTime::Month() const { return Calendar().month; }
int DateTime::Day() const { return Calendar().day; }
// Divide down to whole units, then drop the larger ones with the remainder. The results stay in
// range because ticks are not negative.
int DateTime::Hour() const { return static_cast<int>(_ticks / TimeSpan::kTicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(_ticks / TimeSpan::kTicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(_ticks / TimeSpan::kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(_ticks / TimeSpan::kTicksPerMillisecond % 1000); }

DateTime DateTime::Date() const { return DateTime(_ticks - _ticks % TimeSpan::kTicksPerDay); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan::FromTicks(_ticks % TimeSpan::kTicksPerDay); }

DateTime DateTime::operator+(TimeSpan span) const {
  // Both operands are far inside int64 when the sum stays in the calendar, and
  // the only overflow left (a huge span) is caught by the builtin.
  std::int64_t sum = 0;
  if (__builtin_add_overflow(_ticks, span.Ticks(), &sum)) return span.Ticks() > 0 ? MaxValue() : MinValue();
  // A sum can fit in int64 and still lie outside the calendar: MinValue() less one tick is -1 and
  // stays at MinValue().
  if (sum < 0) return MinValue();
  if (sum > kMaxTicks) return MaxValue();
  return DateTime(sum);
}

// Negating the most negative span saturates instead of overflowing, and the sum then still ends at
// MaxValue().
DateTime DateTime::operator-(TimeSpan span) const { return *this + (-span); }

// Both moments lie between 0 and kMaxTicks, so the difference fits in int64 with either sign.
TimeSpan DateTime::operator-(DateTime other) const { return TimeSpan::FromTicks(_ticks - other._ticks); }

std::string DateTime::ToString() const {
  const CalendarDate date = Calendar();
  const int hour = Hour();
  // The dial has no 0: hours 0 and 12 both show 12, and hour 13 shows 01.
  const int hourOnDial = hour % 12 == 0 ? 12 : hour % 12;
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02} {}", date.month, date.day, date.year, hourOnDial, Minute(),
                     Second(), hour < 12 ? "AM" : "PM");
}

// The length test comes first in the condition, so every fixed index below is inside the text.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // MM/dd/yyyy hh:mm:ss tt
  // 0123456789012345678901
  if (text.size() != 22 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':' || text[19] != ' ') {
    return std::nullopt;
  }
  const int month = ReadDigits(text, 0, 2);
  const int day = ReadDigits(text, 3, 2);
  const int year = ReadDigits(text, 6, 4);
  const int hourOnDial = ReadDigits(text, 11, 2);
  const int minute = ReadDigits(text, 14, 2);
  const int second = ReadDigits(text, 17, 2);
  const std::string_view designator = text.substr(20, 2);
  const bool morning = EqualsIgnoringCase(designator, "AM");
  const bool afternoon = EqualsIgnoringCase(designator, "PM");
  // The dial hour has to be checked before it is converted: a -1 from ReadDigits with PM would
  // become -1 + 12 = 11, a valid hour that FromParts could not refuse.
  if ((!morning && !afternoon) || hourOnDial < 1 || hourOnDial > 12) return std::nullopt;
  // 12 AM becomes 0, 12 PM stays 12 and 04 PM becomes 16.
  const int hour = hourOnDial % 12 + (afternoon ? 12 : 0);
  return FromParts(year, month, day, hour, minute, second);  // rejects -1 from a non-digit too
}

DateTime DateTime::FromSystemClockUtc(std::chrono::system_clock::time_point time) {
  // Rounds towards the past, also before 1970: -150 ns becomes -2 ticks, where plain truncation
  // would give -1 and move the moment later.
  const auto sinceUnixEpoch = std::chrono::floor<Ticks100ns>(time.time_since_epoch());
  return DateTime(kUnixEpochTicks + sinceUnixEpoch.count());
}

DateTime DateTime::FromSystemClockLocal(std::chrono::system_clock::time_point time) {
  // The zone conversion works in whole seconds. Flooring leaves a remainder that is never
  // negative: 0.25 s before the epoch splits into -1 s and +0.75 s.
  const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(time);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(wholeSeconds);
  std::tm parts{};
  if (localtime_r(&seconds, &parts) == nullptr) return FromSystemClockUtc(time);
  const std::optional<DateTime> local = FromBrokenDownTime(parts);
  if (!local) return FromSystemClockUtc(time);
  // Puts back the fraction of a second that std::tm cannot hold.
  return *local + TimeSpan::FromTicks(std::chrono::floor<Ticks100ns>(time - wholeSeconds).count());
}

std::chrono::system_clock::time_point DateTime::UtcToSystemClock() const {
  return ClampedSystemTime(Ticks100ns(_ticks - kUnixEpochTicks));
}

std::chrono::system_clock::time_point DateTime::LocalToSystemClock() const {
  const CalendarDate date = Calendar();
  std::tm parts{};
  parts.tm_year = date.year - 1900;
  parts.tm_mon = date.month - 1;
  parts.tm_mday = date.day;
  parts.tm_hour = Hour();
  parts.tm_min = Minute();
  parts.tm_sec = Second();
  parts.tm_isdst = -1;  // let the zone decide whether summer time applies
  parts.tm_wday = -1;   // mktime sets it on success; -1 is also a valid time_t
  const std::time_t seconds = std::mktime(&parts);
  // Without a usable zone the moment is read as UTC, matching the fallback in
  // FromSystemClockLocal.
  if (parts.tm_wday < 0) return UtcToSystemClock();
  // mktime returns whole seconds, so the fraction is taken from the ticks.
  const TimeSpan sinceUnixEpoch =
      TimeSpan::FromWholeSeconds(seconds) + TimeSpan::FromTicks(_ticks % TimeSpan::kTicksPerSecond);
  return ClampedSystemTime(Ticks100ns(sinceUnixEpoch.Ticks()));
}

}  // namespace engine
