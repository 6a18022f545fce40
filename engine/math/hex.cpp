/*
 * Reads a colour from 3, 4, 6 or 8 hex digits, one or two per channel. Another length or a
 * character that is not a hex digit, a leading # included, gives no colour.
 */
#include "engine/math/hex.h"

#include <array>
#include <cstddef>

namespace engine {

std::optional<int> Hex::Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::optional<Color> Hex::ParseColor(std::string_view digits) {
  const std::size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  const std::size_t perChannel = n <= 4 ? 1 : 2;
  // Alpha starts at 255, so 3 or 6 digits give an opaque colour.
  std::array<int, 4> channels{0, 0, 0, 255};
  for (std::size_t channel = 0; channel * perChannel < n; ++channel) {
    int value = 0;
    for (std::size_t k = 0; k < perChannel; ++k) {
      std::optional<int> digit = Digit(digits[channel * perChannel + k]);
      if (!digit) return std::nullopt;
      value = value * 16 + *digit;
    }
    // Times 17 repeats the digit: 8 becomes 136, the same as 88, and f reaches the full 255.
    channels[channel] = perChannel == 1 ? value * 17 : value;
  }
  auto unit = [&](std::size_t i) { return static_cast<float>(channels[i]) / 255.0f; };
  return Color{unit(0), unit(1), unit(2), unit(3)};
}

}  // namespace engine
