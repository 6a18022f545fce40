// Ties-to-even rounding from floor and the exact fractional part.
#include "engine/format/rounding.h"

#include <cmath>

namespace engine {

double Rounding::RoundHalfToEven(double value) {
  if (!std::isfinite(value)) return value;
  const double below = std::floor(value);
  const double fraction = value - below;  // exact: both share the value's binary exponent range
  if (fraction < 0.5) return below;
  if (fraction > 0.5) return below + 1.0;
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

std::int64_t Rounding::RoundHalfToEvenToInt(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = RoundHalfToEven(value);
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (rounded >= kTwoTo63) return INT64_MAX;
  if (rounded < -kTwoTo63) return INT64_MIN;
  return static_cast<std::int64_t>(rounded);
}

}  // namespace engine
