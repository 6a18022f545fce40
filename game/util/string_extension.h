// Text clean-up and cutting for ids, URLs, log lines and stack traces.
//
// Texts are UTF-8 std::strings. Two kinds of operation:
//  - filters (white space, special characters) decode UTF-8 to find the
//    characters they drop and copy every other byte unchanged, invalid bytes
//    included;
//  - TruncateAfterIndex and Reverse count 16-bit code units (UTF-16), the unit
//    the game's text lengths and indices are given in. They decode to
//    UTF-16 (each invalid UTF-8 byte becomes one U+FFFD unit), work on the
//    units and encode back; a surrogate left without its partner (a pair cut in
//    two or reversed) is written as U+FFFD, so the result is always valid UTF-8.
// The cutting operations with `input` leave the text unchanged when `input` is
// empty, does not occur, or its occurrence starts at position 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

class StringExtension {
 public:
  // Drops every white-space character: ASCII tab, line feed, vertical tab, form
  // feed, carriage return, space, and the Unicode spaces (U+0085, U+00A0,
  // U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
  static std::string RemoveWhiteSpaces(std::string_view str);
  // Drops line feeds, carriage returns and tabs; everything else stays.
  static std::string RemoveSpecialCharacters(std::string_view str);
  // Each run of one or more white-space characters becomes a single space.
  static std::string ConvertMultipleSpacesToSingleSpace(std::string_view str);

  // Text up to and including the first occurrence of input ("a)b)c", ")" -> "a)").
  static std::string RemoveEverythingAfterFirst(std::string_view str, std::string_view input);
  // Text after the first occurrence of input.
  static std::string RemoveEverythingBeforeFirst(std::string_view str, std::string_view input);
  // Text up to and including the last occurrence of input.
  static std::string RemoveEverythingAfterLast(std::string_view str, std::string_view input);
  // Text after the last occurrence of input ("a/b/c", "/" -> "c").
  static std::string RemoveEverythingBeforeLast(std::string_view str, std::string_view input);

  // UTF-16 code units 0..index; the whole text when index + 1 >= its length in
  // code units; an empty text for a negative index.
  static std::string TruncateAfterIndex(std::string_view str, int index);
  // The UTF-16 code units in reverse order (see the banner for split pairs).
  static std::string Reverse(std::string_view str);

  // A missing text is a null pointer or an empty optional.
  static bool IsNullOrEmpty(const std::string* str);
  static bool IsNullOrEmpty(const std::optional<std::string>& str);

  // The white-space test the filters use, on one Unicode code point.
  static bool IsWhiteSpace(char32_t codePoint);
};

}  // namespace game
