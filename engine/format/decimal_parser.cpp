#include "engine/format/decimal_parser.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

namespace {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
// What strtod would read that from_chars does not: leading space, '+', hex.
bool FromCharsRefuses(const char* first, const char* last) {
  if (first == last) return true;
  if (std::isspace(static_cast<unsigned char>(*first)) || *first == '+') return true;
  const char* digits = *first == '-' ? first + 1 : first;
  if (digits == last || std::isspace(static_cast<unsigned char>(*digits)) || *digits == '+' || *digits == '-')
    return true;
  return last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
}

template <class T, class Parse>
std::from_chars_result Parsed(const char* first, const char* last, T& value, Parse parse) {
  if (FromCharsRefuses(first, last)) return {first, std::errc::invalid_argument};
  const std::string text(first, last);  // strtod needs the end marked
  char* end = nullptr;
  errno = 0;
  const T parsed = parse(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}
#endif

}  // namespace

std::from_chars_result DecimalParser::FromChars(const char* first, const char* last, double& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  return Parsed(first, last, value, [](const char* text, char** end) { return std::strtod(text, end); });
#else
  return std::from_chars(first, last, value);
#endif
}

std::from_chars_result DecimalParser::FromChars(const char* first, const char* last, float& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  return Parsed(first, last, value, [](const char* text, char** end) { return std::strtof(text, end); });
#else
  return std::from_chars(first, last, value);
#endif
}

}  // namespace engine
