// Text clean-up and cuts, with Unicode white space, UTF-16 counting and the
// treatment of split surrogate pairs and bad UTF-8.
#include "game/util/string_extension.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game {
namespace {

using Cut = std::string (*)(std::string_view, std::string_view);

TEST(StringExtensionTest, CutsAroundFirstAndLastOccurrence) {
  struct Case {
    const char* name;
    Cut cut;
    const char* str;
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"after first", StringExtension::RemoveEverythingAfterFirst, "a)b)c", ")", "a)"},
      {"after first at 0", StringExtension::RemoveEverythingAfterFirst, ")abc", ")", ")abc"},
      {"after first missing", StringExtension::RemoveEverythingAfterFirst, "abc", "x", "abc"},
      {"after first empty input", StringExtension::RemoveEverythingAfterFirst, "abc", "", "abc"},
      {"after first long input", StringExtension::RemoveEverythingAfterFirst, "at Foo:: in Bar::", "::",
       "at Foo::"},
      {"before first", StringExtension::RemoveEverythingBeforeFirst, "a)b)c", ")", "b)c"},
      {"before first at 0", StringExtension::RemoveEverythingBeforeFirst, ")abc", ")", ")abc"},
      {"before first empty input", StringExtension::RemoveEverythingBeforeFirst, "abc", "", "abc"},
      {"after last", StringExtension::RemoveEverythingAfterLast, "a/b/c", "/", "a/b/"},
      {"after last only at 0", StringExtension::RemoveEverythingAfterLast, "/abc", "/", "/abc"},
      {"after last at end", StringExtension::RemoveEverythingAfterLast, "ab/", "/", "ab/"},
      {"before last", StringExtension::RemoveEverythingBeforeLast, "a/b/c", "/", "c"},
      {"before last only at 0", StringExtension::RemoveEverythingBeforeLast, "/abc", "/", "/abc"},
      {"before last past 0", StringExtension::RemoveEverythingBeforeLast, "/a/b", "/", "b"},
      {"before last at end", StringExtension::RemoveEverythingBeforeLast, "ab/", "/", ""},
      {"before last empty input", StringExtension::RemoveEverythingBeforeLast, "abc", "", "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.cut(c.str, c.input), c.expected) << c.name;
}

TEST(StringExtensionTest, RemoveWhiteSpacesIncludingUnicodeSpaces) {
  EXPECT_EQ(StringExtension::RemoveWhiteSpaces(" a b\tc\n"), "abc");
  // No-break space, em space, ideographic space, line separator, next line, vertical tab.
  EXPECT_EQ(StringExtension::RemoveWhiteSpaces("a\u00A0b\u2003c\u3000d\u2028e\u0085f\vg"), "abcdefg");
  // Letters that share bytes with spaces survive, as do a zero-width space
  // (not white space) and bytes that are not UTF-8.
  EXPECT_EQ(StringExtension::RemoveWhiteSpaces("\u00E9 \u65E5\u672C \u200B \xFF\xA0 x"),
            "\u00E9\u65E5\u672C\u200B\xFF\xA0x");
}

TEST(StringExtensionTest, ConvertMultipleSpacesToSingleSpace) {
  const std::pair<const char*, const char*> cases[] = {
      {"a  \t b", "a b"}, {"\ta", " a"}, {"a\n", "a "}, {"a\u00A0\u2009b", "a b"}, {"a b", "a b"}, {"ab", "ab"},
      {"", ""},
  };
  for (auto [in, out] : cases) EXPECT_EQ(StringExtension::ConvertMultipleSpacesToSingleSpace(in), out) << in;
}

TEST(StringExtensionTest, RemoveSpecialCharactersDropsOnlyLineBreaksAndTabs) {
  EXPECT_EQ(StringExtension::RemoveSpecialCharacters("a\r\nb\tc d\u00A0e\n"), "abc d\u00A0e");
}

TEST(StringExtensionTest, TruncateAfterIndexCountsUtf16Units) {
  struct Case {
    const char* str;
    int index;
    const char* expected;
  };
  const Case cases[] = {
      {"abcdef", 2, "abc"},
      {"abc", 2, "abc"},
      {"abc", 5, "abc"},
      {"abc", -1, ""},
      {"h\u00E9llo", 1, "h\u00E9"},        // one unit for a two-byte character
      {"a\U0001F600b", 2, "a\U0001F600"},  // two units for an emoji
      {"a\U0001F600b", 1, "a\uFFFD"},      // cut inside the pair: the lone half shows as U+FFFD
      {"\xFFxyz", 1, "\uFFFDx"},           // a bad byte is one unit, written as U+FFFD
  };
  for (const Case& c : cases) EXPECT_EQ(StringExtension::TruncateAfterIndex(c.str, c.index), c.expected) << c.str;
}

TEST(StringExtensionTest, ReverseByUtf16Unit) {
  EXPECT_EQ(StringExtension::Reverse("abc"), "cba");
  EXPECT_EQ(StringExtension::Reverse("h\u00E9llo \u65E5\u672C"), "\u672C\u65E5 oll\u00E9h");
  // U+1F600 U+1F601 = D83D DE00 D83D DE01; reversed: DE01 D83D DE00 D83D, whose
  // middle pair is a valid U+1F600 again and whose ends are lone halves.
  EXPECT_EQ(StringExtension::Reverse("a\U0001F600\U0001F601"), "\uFFFD\U0001F600\uFFFDa");
  EXPECT_EQ(StringExtension::Reverse(""), "");
}

TEST(StringExtensionTest, IsNullOrEmpty) {
  const std::string empty;
  const std::string text = "x";
  EXPECT_TRUE(StringExtension::IsNullOrEmpty(nullptr));
  EXPECT_TRUE(StringExtension::IsNullOrEmpty(&empty));
  EXPECT_FALSE(StringExtension::IsNullOrEmpty(&text));
  EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::optional<std::string>{}));
  EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::optional<std::string>{""}));
  EXPECT_FALSE(StringExtension::IsNullOrEmpty(std::optional<std::string>{"a"}));
}

}  // namespace
}  // namespace game
