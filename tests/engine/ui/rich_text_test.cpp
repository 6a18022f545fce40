// Rich-text markup: runs of one style from colour, bold and size tags.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/rich_text.h"

namespace {

using engine::Color;
using engine::RichText;
using TextRun = RichText::Run;

const Color Red{1.0f, 0.0f, 0.0f, 1.0f};

TEST(RichTextTest, SplitsColourAndBoldRuns) {
  auto runs = RichText::Parse("<#FF0000FF>red</color> and <b>bold</b>");
  std::vector<TextRun> expected{{"red", Red, false, std::nullopt},
                            {" and ", std::nullopt, false, std::nullopt},
                            {"bold", std::nullopt, true, std::nullopt}};
  EXPECT_EQ(runs, expected);
}

TEST(RichTextTest, CasesOfTags) {
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  const Color halfGreen{0.0f, 1.0f, 0.0f, 128.0f / 255.0f};
  const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
  const std::vector<Case> cases{
      // Unclosed tags run on to the end.
      {"a<#FF0000FF>b<b>c", {{"a"}, {"b", Red}, {"c", Red, true}}},
      {"<size=40>big", {{"big", std::nullopt, false, 40.0f}}},
      // Six digits are opaque; hex digits in any case; <color=#...> too.
      {"<#0000ff>x</color>y", {{"x", blue}, {"y"}}},
      {"<color=#00FF0080>g", {{"g", halfGreen}}},
      // Nesting: the inner colour wins, closing returns to the outer one.
      {"<#FF0000FF>r<#0000FFFF>b</color>r", {{"r", Red}, {"b", blue}, {"r", Red}}},
      // Not tags: shown as written.
      {"<i>x</i>", {{"<i>x</i>"}}},
      {"<#GG0000>x", {{"<#GG0000>x"}}},
      {"<size=big>x", {{"<size=big>x"}}},
      {"a < b > c", {{"a < b > c"}}},
      {"1 < 2", {{"1 < 2"}}},
      // A closing tag with nothing open is dropped; empty runs never appear.
      {"</color>x</b>", {{"x"}}},
      {"<b></b>", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text), c.runs) << c.text;
}

TEST(RichTextTest, ParsesHexColours) {
  EXPECT_EQ(RichText::ParseHexColor("FF0000FF"), Red);
  EXPECT_EQ(RichText::ParseHexColor("ff0000"), Red);
  EXPECT_EQ(RichText::ParseHexColor("FF00"), std::nullopt);
  EXPECT_EQ(RichText::ParseHexColor("FF00000Z"), std::nullopt);
  auto grey = RichText::ParseHexColor("DBDBDBFF");
  ASSERT_TRUE(grey.has_value());
  EXPECT_NEAR(grey->r, 219.0f / 255.0f, 1e-6f);
}

}  // namespace
