// The number texts the game shows: "{0:n0}" for counts and scores (thousands
// separated by ",", no decimals), and the developer overlay's "#" and "#.##".
// Texts use the invariant culture: "," groups thousands, "." marks decimals.
//
// Doubles are formatted the way the .NET runtime the game was designed on
// (.NET Framework and Mono) does: the value is first taken to 15 significant
// digits, then rounded at the wanted decimal place with ties away from zero
// (2.5 shows "3", unlike Rounding::RoundHalfToEven). A value that rounds to
// zero never shows a minus sign. NaN shows "NaN", infinities "Infinity" and
// "-Infinity".
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class NumberFormat {
 public:
  // "{0:n0}": 1234567 -> "1,234,567", -1000 -> "-1,000". Every integer type,
  // its minimum included.
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  static std::string WithThousands(T value) {
    if constexpr (std::is_signed_v<T>) {
      const bool negative = value < 0;
      const auto magnitude = static_cast<std::uint64_t>(value);
      return GroupedInteger(negative, negative ? 0 - magnitude : magnitude);
    } else {
      return GroupedInteger(false, static_cast<std::uint64_t>(value));
    }
  }
  // "{0:n0}" of a double: 1234.5 -> "1,235", -0.4 -> "0".
  static std::string WithThousands(double value);

  // "#": the nearest whole number without grouping, and "" for anything that
  // rounds to 0: 59.6 -> "60", 0.4 -> "".
  static std::string NearestWhole(double value);

  // "#.##": at most two decimals, no trailing zeros, no lone leading zero, and
  // "" for anything that rounds to 0: 16.61 -> "16.61", 16.6 -> "16.6",
  // 16.0 -> "16", 0.5 -> ".5", 0.004 -> "".
  static std::string UpToTwoDecimals(double value);

 private:
  static std::string GroupedInteger(bool negative, std::uint64_t magnitude);
};

}  // namespace engine
