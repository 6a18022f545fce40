// A moment as 100-nanosecond ticks since midnight, 1 January of the year 1 in
// the proleptic Gregorian calendar, years 1 to 9999: the unit the save record
// stores. Moments carry no time zone; the game's moments are local wall-clock
// times (see Clock). The one text form is "MM/dd/yyyy hh:mm:ss tt".
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/format/time_span.h"

namespace engine {

class DateTime {
 public:
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 12/31/9999 11:59:59.9999999 PM
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 01/01/1970 12:00:00 AM
  static constexpr std::string_view kTextFormat = "MM/dd/yyyy hh:mm:ss tt";
  // A stored moment that was never set holds this text.
  static constexpr std::string_view kNeverSetText = "03/27/2001 04:13:10 PM";

  // 01/01/0001 12:00:00 AM (tick 0).
  constexpr DateTime() = default;
  // For moments written in code; hour is 0-23. Throws std::out_of_range naming
  // the parts when they are no real moment (month 13, 30 February, hour 24 ...).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  // The same for values from data: nullopt when the parts are no real moment.
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0);
  // nullopt outside 0..kMaxTicks.
  static std::optional<DateTime> FromTicks(std::int64_t ticks);

  static constexpr DateTime MinValue() { return DateTime(std::int64_t{0}); }
  static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }
  // The moment of kNeverSetText: 27 March 2001, 16:13:10.
  static DateTime NeverSet();

  static bool IsLeapYear(int year);
  // 28 to 31; 0 for a month outside 1..12.
  static int DaysInMonth(int year, int month);

  constexpr std::int64_t Ticks() const { return _ticks; }
  int Year() const;
  int Month() const;        // 1-12
  int Day() const;          // 1-31
  int Hour() const;         // 0-23
  int Minute() const;       // 0-59
  int Second() const;       // 0-59
  int Millisecond() const;  // 0-999
  // Midnight at the start of this moment's day.
  DateTime Date() const;
  TimeSpan TimeOfDay() const;

  // Saturate at MinValue() and MaxValue() rather than leave the calendar.
  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
  TimeSpan operator-(DateTime other) const;

  constexpr auto operator<=>(const DateTime&) const = default;

  // "MM/dd/yyyy hh:mm:ss tt": two-digit month and day, four-digit year, 12-hour
  // clock 01-12, AM or PM (midnight is 12:00:00 AM, noon 12:00:00 PM). Fractions
  // of a second are dropped.
  std::string ToString() const;
  // Reads exactly that form (AM/PM in any letter case) and nothing else:
  // nullopt for other field widths or separators, surrounding spaces, hour 00
  // or 13, minute or second 60, a day the month does not have, year 0000.
  static std::optional<DateTime> Parse(std::string_view text);

  // A system clock reading as the UTC calendar time, or as the local wall-clock
  // time of the process's time zone (the UTC time when the zone cannot be read).
  static DateTime FromSystemClockUtc(std::chrono::system_clock::time_point time);
  static DateTime FromSystemClockLocal(std::chrono::system_clock::time_point time);
  // This moment taken as UTC, or as local wall-clock time, on the system clock;
  // clamped to the system clock's range (about the years 1678 to 2262).
  std::chrono::system_clock::time_point UtcToSystemClock() const;
  std::chrono::system_clock::time_point LocalToSystemClock() const;

 private:
  struct CalendarDate {
    int year;
    int month;
    int day;
  };

  explicit constexpr DateTime(std::int64_t ticks) : _ticks(ticks) {}
  CalendarDate Calendar() const;

  std::int64_t _ticks = 0;
};

}  // namespace engine
