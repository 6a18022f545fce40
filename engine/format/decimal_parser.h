// std::from_chars for floating-point numbers, where the C++ library has none
// (Emscripten's libc++): the same rules (no leading space or '+', no hex, the
// whole text read up to the first character that is not part of the number)
// through strtod, which reads more than from_chars does and so is fenced first.
// Elsewhere it is std::from_chars itself.
#pragma once

#include <charconv>
#include <string_view>

namespace engine {

class DecimalParser {
 public:
  static std::from_chars_result FromChars(const char* first, const char* last, double& value);
  static std::from_chars_result FromChars(const char* first, const char* last, float& value);
};

}  // namespace engine
