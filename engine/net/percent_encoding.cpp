/*
 * Turns a query value into percent-escaped text and back, byte by byte and without regard to the
 * text's encoding. Both directions build a new string and share no state.
 */
#include "engine/net/percent_encoding.h"

#include <fmt/format.h>

namespace engine {

namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string PercentEncoding::EscapeQueryValue(std::string_view value, HexDigitsType digits) {
  const char* hex = digits == HexDigitsType::Lower ? "0123456789abcdef" : "0123456789ABCDEF";
  std::string escaped;
  // The worst case, in which each byte becomes three characters.
  escaped.reserve(value.size() * 3);
  for (char c : value) {
    // Where char is signed, a UTF-8 byte would be negative and index outside the digit table
    // below. As unsigned, byte 0xC3 gives "%C3".
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      escaped += c;
    } else {
      escaped += '%';
      escaped += hex[byte >> 4];
      escaped += hex[byte & 0x0F];
    }
  }
  return escaped;
}

Outcome<std::string> PercentEncoding::Unescape(std::string_view text) {
  std::string value;
  value.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      value += text[i];
      continue;
    }
    // A missing digit counts as a wrong one, so "%4" at the end of the text fails without reading
    // past it.
    const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
    if (high < 0 || low < 0)
      return Outcome<std::string>::Failure(
          fmt::format("'%' at position {} is not followed by two hexadecimal digits", i));
    value += static_cast<char>(high * 16 + low);
    // With the loop's own step this passes the whole escape, so decoded bytes are not read again:
    // "%2541" becomes "%41", not "A".
    i += 2;
  }
  return Outcome<std::string>::Success(std::move(value));
}

}  // namespace engine
