// Rounding to whole numbers with ties to the even neighbour (banker's
// rounding), as the game's float-to-int conversions do: 0.5 -> 0, 1.5 -> 2,
// 2.5 -> 2, -0.5 -> 0, -1.5 -> -2. Decided on the exact binary value, so the
// result never depends on the floating-point environment's rounding mode.
#pragma once

#include <cstdint>

namespace engine {

class Rounding {
 public:
  // NaN and infinities come back unchanged. A float argument rounds the same,
  // since every float is exactly a double.
  static double RoundHalfToEven(double value);
  // Saturates at the ends of int64; NaN gives 0.
  static std::int64_t RoundHalfToEvenToInt(double value);
};

}  // namespace engine
