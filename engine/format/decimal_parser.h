// std::from_chars for floating-point numbers, where the C++ library has none
// (Emscripten's libc++ 13): the same rules (no leading space or '+', no hex,
// the text read up to the first character that is not part of the number)
// through strtod, which reads more than from_chars does and so is fenced first.
// Elsewhere FromChars is std::from_chars itself.
#pragma once

#include <charconv>

namespace engine {

class DecimalParser {
 public:
  static std::from_chars_result FromChars(const char* first, const char* last, double& value);
  static std::from_chars_result FromChars(const char* first, const char* last, float& value);

  // The strtod route, built everywhere so that it can be checked against std::from_chars.
  static std::from_chars_result FromCharsByStrtod(const char* first, const char* last, double& value);
  static std::from_chars_result FromCharsByStrtod(const char* first, const char* last, float& value);
};

}  // namespace engine
