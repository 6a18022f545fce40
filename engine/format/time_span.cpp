// TimeSpan arithmetic and its count-down text.
#include "engine/format/time_span.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {
namespace {

std::int64_t SaturatedTicks(double ticks) {
  // NaN fails both range comparisons below, so it has to be caught before llround.
  if (std::isnan(ticks)) return 0;
  // 2^63 is the first double beyond the range; every double below it converts exactly.
  constexpr double kLimit = 9223372036854775808.0;
  if (ticks >= kLimit) return INT64_MAX;
  // -2^63 itself fits in int64, hence < here but >= at the upper end.
  if (ticks < -kLimit) return INT64_MIN;
  // Rounds to the nearest tick, halves away from zero.
  return static_cast<std::int64_t>(std::llround(ticks));
}

// The product is a double, exact to the tick only up to 2^53 ticks, about 28 years. 1.5 seconds
// gives 15,000,000 ticks.
TimeSpan FromUnits(double amount, std::int64_t ticksPerUnit) {
  return TimeSpan::FromTicks(SaturatedTicks(amount * static_cast<double>(ticksPerUnit)));
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, kTicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, kTicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, kTicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, kTicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, kTicksPerMillisecond); }

// Even the longest span has about 10.7 million days, so the cast to int loses nothing.
int TimeSpan::Days() const { return static_cast<int>(_ticks / kTicksPerDay); }
// Division truncates towards zero, so the parts of a negative span are negative or zero: -90
// minutes gives Hours() -1 and Minutes() -30.
int TimeSpan::Hours() const { return static_cast<int>(_ticks / kTicksPerHour % 24); }
int TimeSpan::Minutes() const { return static_cast<int>(_ticks / kTicksPerMinute % 60); }
int TimeSpan::Seconds() const { return static_cast<int>(_ticks / kTicksPerSecond % 60); }
int TimeSpan::Milliseconds() const { return static_cast<int>(_ticks / kTicksPerMillisecond % 1000); }

// Converts before dividing to keep the fraction: 36 hours are 1.5 days.
double TimeSpan::TotalDays() const { return static_cast<double>(_ticks) / kTicksPerDay; }
double TimeSpan::TotalHours() const { return static_cast<double>(_ticks) / kTicksPerHour; }
double TimeSpan::TotalMinutes() const { return static_cast<double>(_ticks) / kTicksPerMinute; }
double TimeSpan::TotalSeconds() const { return static_cast<double>(_ticks) / kTicksPerSecond; }
double TimeSpan::TotalMilliseconds() const { return static_cast<double>(_ticks) / kTicksPerMillisecond; }

// INT64_MIN has no positive counterpart, so its negation stops one tick short at INT64_MAX.
TimeSpan TimeSpan::operator-() const { return TimeSpan(_ticks == INT64_MIN ? INT64_MAX : -_ticks); }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  std::int64_t sum = 0;
  // A sum overflows only when both operands have the same sign, so the sign of one tells which end
  // was passed.
  if (__builtin_add_overflow(_ticks, other._ticks, &sum)) return other._ticks > 0 ? MaxValue() : MinValue();
  return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  std::int64_t difference = 0;
  // Subtracting a negative span overflows upwards. Adding -other instead would be a tick off for
  // MinValue(), because its negation saturates.
  if (__builtin_sub_overflow(_ticks, other._ticks, &difference)) return other._ticks < 0 ? MaxValue() : MinValue();
  return TimeSpan(difference);
}

std::string TimeSpan::ToString() const {
  // Work on the magnitude as unsigned so that MinValue() has one too.
  const std::uint64_t magnitude =
      _ticks < 0 ? 0 - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
  // Whole days and the sign are left out of the text: 25 hours show "01:00:00", and -90 seconds
  // show "00:01:30".
  const std::uint64_t hours = magnitude / kTicksPerHour % 24;
  const std::uint64_t minutes = magnitude / kTicksPerMinute % 60;
  const std::uint64_t seconds = magnitude / kTicksPerSecond % 60;
  return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

}  // namespace engine
