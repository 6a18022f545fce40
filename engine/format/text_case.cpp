// Title casing one word at a time.
#include "engine/format/text_case.h"

#include <algorithm>

namespace engine {
namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// Non-ASCII bytes may be negative as plain char, so the cast is needed for the 0x80 test.
// Apostrophes count as word characters so that "don't" becomes "Don't" and not "Don'T".
bool IsWordChar(char c) {
  return IsUpper(c) || IsLower(c) || (c >= '0' && c <= '9') || c == '\'' || static_cast<unsigned char>(c) >= 0x80;
}

void TitleCaseWord(std::string::iterator begin, std::string::iterator end) {
  // No lower-case ASCII letter means the word stays as it is, which also covers "2024" and a lone
  // "A".
  const bool isAcronym = std::none_of(begin, end, IsLower);
  if (isAcronym) return;
  *begin = ToUpper(*begin);
  std::transform(begin + 1, end, begin + 1, ToLower);
}

}  // namespace

std::string TextCase::ToTitleCase(std::string_view text) {
  std::string result(text);
  auto wordBegin = result.begin();
  while (wordBegin != result.end()) {
    wordBegin = std::find_if(wordBegin, result.end(), IsWordChar);
    const auto wordEnd = std::find_if_not(wordBegin, result.end(), IsWordChar);
    // Trailing separators leave an empty range at the end, and TitleCaseWord dereferences its
    // first character.
    if (wordBegin != wordEnd) TitleCaseWord(wordBegin, wordEnd);
    wordBegin = wordEnd;
  }
  return result;
}

}  // namespace engine
