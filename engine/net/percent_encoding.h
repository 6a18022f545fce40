// Percent-escaping of a value put into a URL's query: every byte outside the
// unreserved set of RFC 3986 (letters, digits, "-", ".", "_", "~") becomes "%"
// and two hexadecimal digits, so "+", "/" and "=" of Base64 text, spaces, "&"
// and UTF-8 bytes cannot change how the query is read. Thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/outcome.h"

namespace engine {

class PercentEncoding {
 public:
  // Both are valid URLs for the same value; the studio's ad server expects lower case.
  enum class HexDigitsType { Upper = 0, Lower = 1 };

  static std::string EscapeQueryValue(std::string_view value, HexDigitsType digits = HexDigitsType::Upper);
  // The value back: "%" and two hexadecimal digits (either case) become that
  // byte, "+" stays "+", everything else is kept. A "%" that is not followed
  // by two hexadecimal digits is an error naming its position.
  static Outcome<std::string> Unescape(std::string_view text);
};

}  // namespace engine
