/*
 * Decodes UTF-8 one code point at a time, taking the length from the lead byte.
 */
#include "engine/render/font.h"

namespace engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

// `at` must be below text.size(), since the lead byte is read unchecked.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int length = 1;
  char32_t code = lead;
  if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
    code = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = lead < 0xF0 ? 3 : 0;
    code = lead & 0x0F;
  } else if (lead >= 0xC2) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0x80) {
    // Stray continuation bytes end here, as do 0xC0 and 0xC1, which could only begin overlong
    // forms.
    length = 0;
  }
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return lead < 0x80 ? lead : kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if (!Continuation(byte)) {
      // Skips just the lead, so the bytes E2 41 give U+FFFD and then 'A'.
      ++at;
      return kReplacement;
    }
    // For E2 82 AC, code goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (byte & 0x3F);
  }
  at += static_cast<std::size_t>(length);
  return code;
}

}  // namespace engine
