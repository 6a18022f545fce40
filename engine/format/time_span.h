// A signed length of time in 100-nanosecond ticks, the unit of the game's
// stored moments. Arithmetic saturates at the ends of the range instead of
// wrapping, so "24 hours from now" can never turn into a time in the past.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

class TimeSpan {
 public:
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  // Parts may be any sign and overflow into the next unit (90 minutes is 1:30:00);
  // a total beyond the range saturates.
  constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
  constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
      : _ticks(SaturatedTicksOfMilliseconds(TotalMilliseconds(days, hours, minutes, seconds, milliseconds))) {}

  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
  // Whole seconds, any count of them; beyond the range they saturate.
  static constexpr TimeSpan FromWholeSeconds(std::int64_t seconds) {
    if (seconds > INT64_MAX / kTicksPerSecond) return MaxValue();
    if (seconds < INT64_MIN / kTicksPerSecond) return MinValue();
    return TimeSpan(seconds * kTicksPerSecond);
  }
  // Fractional amounts, to the nearest tick; beyond the range they saturate, NaN is zero.
  static TimeSpan FromDays(double days);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);

  static constexpr TimeSpan Zero() { return TimeSpan(); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

  constexpr std::int64_t Ticks() const { return _ticks; }

  // Components; all carry the span's sign (-1:30:00 has Hours() -1 and Minutes() -30).
  int Days() const;
  int Hours() const;         // -23..23
  int Minutes() const;       // -59..59
  int Seconds() const;       // -59..59
  int Milliseconds() const;  // -999..999

  double TotalDays() const;
  double TotalHours() const;
  double TotalMinutes() const;
  double TotalSeconds() const;
  double TotalMilliseconds() const;

  // Saturating: -MinValue() is MaxValue().
  TimeSpan operator-() const;
  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

  constexpr auto operator<=>(const TimeSpan&) const = default;

  // The count-down text "hh:mm:ss" (the custom format hh\:mm\:ss): hours of the
  // day 00-23, so whole days are dropped (25 hours shows "01:00:00"), and no
  // sign: a negative span shows its absolute parts (-1:02:03 shows "01:02:03").
  std::string ToString() const;

 private:
  explicit constexpr TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
  // Exact in 64 bits for any int parts: even 2^31 days of 2^31 hours and so on
  // come to under 2^58 milliseconds.
  static constexpr std::int64_t TotalMilliseconds(int days, int hours, int minutes, int seconds, int milliseconds) {
    const std::int64_t totalHours = std::int64_t{days} * 24 + hours;
    const std::int64_t totalMinutes = totalHours * 60 + minutes;
    const std::int64_t totalSeconds = totalMinutes * 60 + seconds;
    return totalSeconds * 1000 + milliseconds;
  }
  static constexpr std::int64_t SaturatedTicksOfMilliseconds(std::int64_t milliseconds) {
    if (milliseconds > INT64_MAX / kTicksPerMillisecond) return INT64_MAX;
    if (milliseconds < INT64_MIN / kTicksPerMillisecond) return INT64_MIN;
    return milliseconds * kTicksPerMillisecond;
  }

  std::int64_t _ticks = 0;
};

}  // namespace engine
