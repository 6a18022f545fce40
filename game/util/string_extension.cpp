// Text helpers: a small UTF-8 decoder and UTF-16 round trip, then the filters
// and cuts built on them.
#include "game/util/string_extension.h"

#include <algorithm>
#include <cstddef>

namespace game {

namespace {

// Lies below 0x10000, so it takes one UTF-16 unit, but three bytes in UTF-8: a text can grow when
// invalid bytes are replaced.
constexpr char32_t kReplacement = 0xFFFD;

// An invalid result also carries kReplacement, so only `valid` tells a bad byte from a real U+FFFD
// in the text.
struct DecodedChar {
  char32_t codePoint;
  std::size_t length;  // bytes consumed; 1 for an invalid byte
  bool valid;
};

// The default range fits any continuation byte; DecodeAt narrows it for the second byte after
// certain lead bytes.
bool IsContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
  return byte >= low && byte <= high;
}

// One character at `pos`, rejecting overlong forms, encoded surrogates and
// values above U+10FFFF; a bad sequence consumes one byte.
DecodedChar DecodeAt(std::string_view text, std::size_t pos) {
  // Positions past the end read as 0, which is no continuation byte, so a sequence cut off by the
  // end of the text fails the checks below without reading out of bounds.
  auto byte = [&](std::size_t i) -> unsigned char {
    return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0;
  };
  const unsigned char b0 = byte(0);
  const DecodedChar invalid{kReplacement, 1, false};
  if (b0 < 0x80) return {b0, 1, true};
  // Starts at 0xC2 because 0xC0 and 0xC1 could only encode values below 0x80 in overlong form.
  // Those two, and stray continuation bytes, fall through to the last return.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    if (!IsContinuation(byte(1))) return invalid;
    return {static_cast<char32_t>(((b0 & 0x1F) << 6) | (byte(1) & 0x3F)), 2, true};
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    // After 0xE0 a second byte under 0xA0 would give a value below 0x800, which fits in two bytes;
    // after 0xED one above 0x9F would give a surrogate, 0xD800 or higher.
    unsigned char low = b0 == 0xE0 ? 0xA0 : 0x80;
    unsigned char high = b0 == 0xED ? 0x9F : 0xBF;
    if (!IsContinuation(byte(1), low, high) || !IsContinuation(byte(2))) return invalid;
    return {static_cast<char32_t>(((b0 & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F)), 3, true};
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    // 0xF0 0x90 begins at 0x10000, the first value that needs four bytes, and 0xF4 0x8F ends at
    // 0x10FFFF, the last code point.
    unsigned char low = b0 == 0xF0 ? 0x90 : 0x80;
    unsigned char high = b0 == 0xF4 ? 0x8F : 0xBF;
    if (!IsContinuation(byte(1), low, high) || !IsContinuation(byte(2)) || !IsContinuation(byte(3))) return invalid;
    return {static_cast<char32_t>(((b0 & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
                                  (byte(3) & 0x3F)),
            4, true};
  }
  return invalid;
}

// The lead byte holds the top bits and each following byte six more: 0x20AC becomes 0xE2 0x82
// 0xAC. Surrogates are not checked here; FromUtf16 replaces lone ones before calling.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  // The byte count is an upper bound: a character of one to three bytes gives one unit and one of
  // four bytes gives two.
  units.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    DecodedChar c = DecodeAt(text, pos);
    pos += c.length;
    if (c.codePoint < 0x10000) {
      units.push_back(static_cast<char16_t>(c.codePoint));
    } else {
      // The 20 bits left after the subtraction are split in half: 0x1F600 gives v = 0xF600, hence
      // the units 0xD83D and 0xDE00.
      char32_t v = c.codePoint - 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    }
  }
  return units;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

std::string FromUtf16(std::u16string_view units) {
  std::string out;
  // Just a starting size; units outside ASCII need two or more bytes, and the string then grows.
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    char16_t u = units[i];
    // The bound is tested before units[i + 1] is read, so a high surrogate at the very end falls
    // to the replacement branch. A joined pair advances i once more to skip its low half.
    if (IsHighSurrogate(u) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

bool IsSpecialCharacter(char c) { return c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

bool StringExtension::IsWhiteSpace(char32_t cp) {
  if (cp == 0x20 || (cp >= 0x09 && cp <= 0x0D)) return true;
  // Nothing between 0x21 and 0x84 is white space, so most ASCII text skips the long list.
  if (cp < 0x85) return false;
  return cp == 0x85 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
         cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

std::string StringExtension::RemoveWhiteSpaces(std::string_view str) {
  std::string out;
  out.reserve(str.size());
  for (std::size_t pos = 0; pos < str.size();) {
    DecodedChar c = DecodeAt(str, pos);
    // The source bytes are copied rather than the code point encoded again, which is how invalid
    // bytes survive.
    if (!(c.valid && IsWhiteSpace(c.codePoint))) out.append(str.substr(pos, c.length));
    pos += c.length;
  }
  return out;
}

// Can work on bytes without decoding, since in UTF-8 a byte below 0x80 is never part of a longer
// character.
std::string StringExtension::RemoveSpecialCharacters(std::string_view str) {
  std::string out(str);
  // Line feeds, then carriage returns, then tabs: removing single bytes in
  // passes or at once gives the same text.
  std::erase_if(out, IsSpecialCharacter);
  return out;
}

// The space is held back until the run ends. Runs at either end are shortened, not trimmed: "
// a\t\nb " becomes " a b ".
std::string StringExtension::ConvertMultipleSpacesToSingleSpace(std::string_view str) {
  std::string out;
  out.reserve(str.size());
  bool inRun = false;
  for (std::size_t pos = 0; pos < str.size();) {
    DecodedChar c = DecodeAt(str, pos);
    if (c.valid && IsWhiteSpace(c.codePoint)) {
      inRun = true;
    } else {
      if (inRun) out.push_back(' ');
      inRun = false;
      out.append(str.substr(pos, c.length));
    }
    pos += c.length;
  }
  // A run that reaches the end of the text has no following character to trigger its space.
  if (inRun) out.push_back(' ');
  return out;
}

namespace {

// Where a cut may happen: the occurrence must exist and not start the text.
bool IsCuttable(std::size_t index, std::string_view input) {
  // The emptiness test matters for the rfind callers: searching for an empty text from the back
  // yields the text's length, which would pass the other two tests.
  return !input.empty() && index != std::string_view::npos && index > 0;
}

}  // namespace

std::string StringExtension::RemoveEverythingAfterFirst(std::string_view str, std::string_view input) {
  std::size_t index = str.find(input);
  if (!IsCuttable(index, input)) return std::string(str);
  return std::string(str.substr(0, index + input.size()));
}

// "a/b/c" with "/" gives "b/c".
std::string StringExtension::RemoveEverythingBeforeFirst(std::string_view str, std::string_view input) {
  std::size_t index = str.find(input);
  if (!IsCuttable(index, input)) return std::string(str);
  return std::string(str.substr(index + input.size()));
}

std::string StringExtension::RemoveEverythingAfterLast(std::string_view str, std::string_view input) {
  std::size_t index = str.rfind(input);
  if (!IsCuttable(index, input)) return std::string(str);
  return std::string(str.substr(0, index + input.size()));
}

// Judges the last occurrence alone: "/a/b" with "/" gives "b", while RemoveEverythingBeforeFirst
// leaves that text whole because its first match is at 0.
std::string StringExtension::RemoveEverythingBeforeLast(std::string_view str, std::string_view input) {
  std::size_t index = str.rfind(input);
  if (!IsCuttable(index, input)) return std::string(str);
  return std::string(str.substr(index + input.size()));
}

std::string StringExtension::TruncateAfterIndex(std::string_view str, int index) {
  // Must come before the casts below, which would turn a negative index into a huge one.
  if (index < 0) return {};
  std::u16string units = ToUtf16(str);
  // The cast precedes the + 1, so the largest int does not overflow. For "abcdef", index 2 passes
  // on to the cut and gives "abc".
  if (static_cast<std::size_t>(index) + 1 >= units.size()) return std::string(str);
  return FromUtf16(std::u16string_view(units).substr(0, static_cast<std::size_t>(index) + 1));
}

// A character stored as a surrogate pair comes out low half first, so FromUtf16 writes two U+FFFD
// for it.
std::string StringExtension::Reverse(std::string_view str) {
  std::u16string units = ToUtf16(str);
  std::reverse(units.begin(), units.end());
  return FromUtf16(units);
}

// The null test has to stay first, as it guards the dereference.
bool StringExtension::IsNullOrEmpty(const std::string* str) { return str == nullptr || str->empty(); }

bool StringExtension::IsNullOrEmpty(const std::optional<std::string>& str) { return !str || str->empty(); }

}  // namespace game
