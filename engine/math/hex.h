// Hexadecimal digits, read in one place for the engine and the game: colours
// in rich-text tags and colour text, percent escapes in URLs.
#pragma once

#include <optional>
#include <string_view>

#include "engine/math/color.h"

namespace engine {

class Hex {
 public:
  // The value of one hexadecimal digit (either case), or nothing.
  static std::optional<int> Digit(char c);
  static bool IsDigit(char c) { return Digit(c).has_value(); }

  // 3, 4, 6 or 8 digits without "#" (RGB, RGBA, RRGGBB, RRGGBBAA); a short
  // form repeats each digit ("F" reads as "FF"); missing alpha is opaque.
  // Any other length or a non-digit gives nothing.
  static std::optional<Color> ParseColor(std::string_view digits);
};

}  // namespace engine
