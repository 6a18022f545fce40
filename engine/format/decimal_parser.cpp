/*
 * Reads a floating-point number from a character range and reports, as std::from_chars does, where
 * reading stopped and whether it failed. FromChars picks its route at compile time: the library's
 * own from_chars, or strtod and strtof where an old libc++ lacks it. On the second route the text
 * is first checked for openings from_chars would refuse and cut short at a hexadecimal prefix,
 * then copied and parsed, and the stop position is carried back to the caller's range.
 */
#include "engine/format/decimal_parser.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
// The test has to follow the standard includes, since they define _LIBCPP_VERSION.
#define CHROMA_NO_FLOATING_FROM_CHARS 1
#endif

namespace engine {

namespace {

// The cast is needed because isspace is undefined for negative values, which a plain char may hold
// for non-ASCII bytes.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// What strtod would read that from_chars does not: leading space, '+', a second sign.
bool FromCharsRefuses(const char* first, const char* last) {
  // The empty range is tested first, so *first is not read past the end.
  if (first == last || IsSpace(*first) || *first == '+') return true;
  const char* digits = *first == '-' ? first + 1 : first;
  return digits == last || IsSpace(*digits) || *digits == '+' || *digits == '-';
}

// Where a hexadecimal "0x" starts, from_chars reads the "0" alone: the end of
// what strtod may see.
const char* DecimalEnd(const char* first, const char* last) {
  const char* digits = *first == '-' ? first + 1 : first;
  // "0x1F" is cut after the "0": the value is 0 and reading stops at the "x".
  if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return digits + 1;
  return last;
}

template <class T, class Parse>
std::from_chars_result Parsed(const char* first, const char* last, T& value, Parse parse) {
  if (FromCharsRefuses(first, last)) return {first, std::errc::invalid_argument};
  last = DecimalEnd(first, last);
  const std::string text(first, last);  // strtod needs the end marked
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // look like a new one.
  errno = 0;
  const T parsed = parse(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  // end points into the copy; its offset gives the same place in the caller's text.
  const char* stop = first + (end - text.c_str());
  // As with from_chars, value keeps its old content on failure, while the pointer still moves past
  // the number.
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace

std::from_chars_result DecimalParser::FromCharsByStrtod(const char* first, const char* last, double& value) {
  return Parsed(first, last, value, [](const char* text, char** end) { return std::strtod(text, end); });
}

std::from_chars_result DecimalParser::FromCharsByStrtod(const char* first, const char* last, float& value) {
  // strtof rounds once, straight to float; going through double could round twice and differ in
  // the last bit.
  return Parsed(first, last, value, [](const char* text, char** end) { return std::strtof(text, end); });
}

std::from_chars_result DecimalParser::FromChars(const char* first, const char* last, double& value) {
#if defined(CHROMA_NO_FLOATING_FROM_CHARS)
  return FromCharsByStrtod(first, last, value);
#else
  return std::from_chars(first, last, value);
#endif
}

std::from_chars_result DecimalParser::FromChars(const char* first, const char* last, float& value) {
#if defined(CHROMA_NO_FLOATING_FROM_CHARS)
  return FromCharsByStrtod(first, last, value);
#else
  return std::from_chars(first, last, value);
#endif
}

}  // namespace engine
