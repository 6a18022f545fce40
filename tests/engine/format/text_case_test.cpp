// Title case: words capitalised, acronyms kept, separators and non-ASCII text untouched.
#include "engine/format/text_case.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TextCaseTest, CapitalisesEachWordAndKeepsAcronyms) {
  const struct {
    const char* text;
    const char* titled;
  } cases[] = {
      {"", ""},
      {"x", "X"},
      {"chroma catch", "Chroma Catch"},
      {"cHROMA cAtCh", "Chroma Catch"},
      {"CHROMA catch", "CHROMA Catch"},     // all capitals: an acronym
      {"dj NASA mix", "Dj NASA Mix"},
      {"  two  spaces ", "  Two  Spaces "},
      {"a-b_c.d", "A-B_C.D"},
      {"rock'n'roll o'neil", "Rock'n'roll O'neil"},
      {"1st place", "1st Place"},
      {"caf\xC3\xA9 au LAIT", "Caf\xC3\xA9 Au LAIT"},
      {"\xC3\xA9mile zola", "\xC3\xA9mile Zola"},  // non-ASCII letters keep their case
  };
  for (const auto& c : cases) EXPECT_EQ(TextCase::ToTitleCase(c.text), c.titled) << '"' << c.text << '"';
}

}  // namespace
}  // namespace engine
