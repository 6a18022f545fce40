// JsonRecord on a small record that has every kind of member: order and layout
// of the text, defaults for missing members, unknown members ignored, fixed
// arrays kept at their length, and wrong types reported by member.
#include "engine/platform/json_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::JsonField;
using engine::JsonRecord;

// The values are fixed because the text carries the number and not the name: Blue is written as 2,
// and reading the string "Blue" is an error. Renumbering an entry would change what stored text
// means.
enum class ColourType : int { Red = 0, Green = 1, Blue = 2 };

// Element type of Sample::Links, so a record inside an array inside a record is covered as well.
// It supplies the path 'Links[1].Pid' in the error cases.
struct Link {
  std::int32_t Pid = 0;
  std::string Url;
  // Ties each name in the text to a member pointer. A tuple is needed because the pointers have
  // different types, here one to an integer and one to a string.
  static constexpr auto Fields() {
    return std::tuple{JsonField{"Pid", &Link::Pid}, JsonField{"Url", &Link::Url}};
  }
};

// The initialisers are the defaults that a reader must leave in place when the text lacks a
// member. Several differ from zero or empty, such as 7, 0.5 and "none", so a member that was
// wrongly cleared can be told from one that was left alone.
struct Sample {
  std::string Name = "none";
  std::int32_t Count = 7;
  std::int64_t Ticks = 0;
  float Ratio = 0.5f;
  bool On = true;
  ColourType Colour = ColourType::Green;
  std::vector<std::int32_t> Scores;
  std::array<bool, 4> Owned{true, false, false, false};
  std::vector<Link> Links;
  // The order of this list is the order of the members in the written text, which the first test
  // compares character by character. Adding or moving an entry means changing that expected text
  // too.
  static constexpr auto Fields() {
    return std::tuple{JsonField{"Name", &Sample::Name},   JsonField{"Count", &Sample::Count},
                      JsonField{"Ticks", &Sample::Ticks}, JsonField{"Ratio", &Sample::Ratio},
                      JsonField{"On", &Sample::On},       JsonField{"Colour", &Sample::Colour},
                      JsonField{"Scores", &Sample::Scores}, JsonField{"Owned", &Sample::Owned},
                      JsonField{"Links", &Sample::Links}};
  }
};

TEST(JsonRecordTest, WritesMembersInDeclarationOrderOnePerLine) {
  Sample sample;
  sample.Name = "song";
  // 0.1f has no exact binary form, and widened to double it would print as about 0.10000000149.
  // The expected text is 0.1, so the writer has to use digits that suit a float.
  sample.Ratio = 0.1f;
  // Far beyond the 32-bit range, so the value survives only if it is handled as a 64-bit integer
  // all the way. The expected text also rules out an exponent form.
  sample.Ticks = 638000000000000000;
  sample.Colour = ColourType::Blue;
  sample.Scores = {30, 20};
  sample.Links = {{5, "https://x"}};
  const std::string text = JsonRecord::ToText(sample);
  // The comparison fixes the whole layout: four spaces for each level, one array element on each
  // line even for plain numbers, and no line break after the closing brace.
  EXPECT_EQ(text,
            "{\n"
            "    \"Name\": \"song\",\n"
            "    \"Count\": 7,\n"
            "    \"Ticks\": 638000000000000000,\n"
            "    \"Ratio\": 0.1,\n"
            "    \"On\": true,\n"
            "    \"Colour\": 2,\n"
            "    \"Scores\": [\n"
            "        30,\n"
            "        20\n"
            "    ],\n"
            "    \"Owned\": [\n"
            "        true,\n"
            "        false,\n"
            "        false,\n"
            "        false\n"
            "    ],\n"
            "    \"Links\": [\n"
            "        {\n"
            "            \"Pid\": 5,\n"
            "            \"Url\": \"https://x\"\n"
            "        }\n"
            "    ]\n"
            "}");
  auto back = JsonRecord::FromText<Sample>(text);
  ASSERT_TRUE(back.Ok()) << back.Error();
  // Sample has no equality operator, so the value read back is written again and the two texts are
  // compared. That covers every listed member at once.
  EXPECT_EQ(JsonRecord::ToText(back.Value()), text);
  // Compared exactly, not approximately: the short text 0.1 must turn back into the very same
  // float.
  EXPECT_EQ(back.Value().Ratio, 0.1f);
}

TEST(JsonRecordTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  // Extra holds an object with an array inside, so the reader must pass over a whole nested value
  // and still find Links after it. The single link omits Url, which shows that defaults apply
  // inside array elements too.
  auto read = JsonRecord::FromText<Sample>(R"({"Count": 3, "Extra": {"deep": [1, 2]}, "Links": [{"Pid": 9}]})");
  ASSERT_TRUE(read.Ok()) << read.Error();
  const Sample& s = read.Value();
  EXPECT_EQ(s.Count, 3);
  EXPECT_EQ(s.Name, "none");
  EXPECT_EQ(s.Ratio, 0.5f);
  EXPECT_EQ(s.Colour, ColourType::Green);
  EXPECT_EQ(s.Owned, (std::array<bool, 4>{true, false, false, false}));
  ASSERT_EQ(s.Links.size(), 1u);
  EXPECT_EQ(s.Links[0].Pid, 9);
  EXPECT_EQ(s.Links[0].Url, "");
}

TEST(JsonRecordTest, FixedArraysKeepTheirLengthWhateverTheTextHolds) {
  // Two values for four places: they replace entries 0 and 1, turning true, false into false,
  // true, while entries 2 and 3 stay false as in the default.
  auto shorter = JsonRecord::FromText<Sample>(R"({"Owned": [false, true]})");
  ASSERT_TRUE(shorter.Ok()) << shorter.Error();
  EXPECT_EQ(shorter.Value().Owned, (std::array<bool, 4>{false, true, false, false}));
  // Six values for four places: the first four are stored, the last two are dropped, and the read
  // still succeeds.
  auto longer = JsonRecord::FromText<Sample>(R"({"Owned": [false, true, true, true, true, true]})");
  ASSERT_TRUE(longer.Ok()) << longer.Error();
  EXPECT_EQ(longer.Value().Owned, (std::array<bool, 4>{false, true, true, true}));
}

TEST(JsonRecordTest, WrongTypesFailNamingTheMember) {
  struct Case {
    const char* text;
    const char* expectedError;
  };
  // 3000000000 is an integer but above 2147483647, so it is out of range, while 1.5 and 1e30 are
  // not written as integers and fail by kind instead. 1e300 fits a double but not a float, whose
  // largest value is about 3.4e38. Errors inside arrays carry the index, and an error at the root
  // has no member prefix.
  const Case cases[] = {
      {R"({"Count": "3"})", "member 'Count': expected an integer, found string"},
      {R"({"Count": 1.5})", "member 'Count': expected an integer, found number"},
      {R"({"Count": 3000000000})", "member 'Count': 3000000000 is out of range"},
      {R"({"Ticks": 1e30})", "member 'Ticks': expected an integer, found number"},
      {R"({"Ratio": "half"})", "member 'Ratio': expected a number, found string"},
      {R"({"Ratio": 1e300})", "member 'Ratio': 1e+300 is out of range"},
      {R"({"On": 1})", "member 'On': expected true or false, found number"},
      {R"({"Name": null})", "member 'Name': expected a string, found null"},
      {R"({"Colour": "Blue"})", "member 'Colour': expected an integer, found string"},
      {R"({"Scores": {}})", "member 'Scores': expected an array, found object"},
      {R"({"Owned": [true, 0]})", "member 'Owned[1]': expected true or false, found number"},
      {R"({"Links": [{"Pid": 1}, {"Pid": "x"}]})", "member 'Links[1].Pid': expected an integer, found string"},
      {R"({"Links": [3]})", "member 'Links[0]': expected an object, found number"},
      {R"([1, 2])", "expected an object, found array"},
  };
  for (const Case& c : cases) {
    auto read = JsonRecord::FromText<Sample>(c.text);
    ASSERT_FALSE(read.Ok()) << c.text;
    EXPECT_EQ(read.Error(), c.expectedError) << c.text;
  }
}

TEST(JsonRecordTest, TextThatIsNotJsonIsReported) {
  for (const char* text : {"", "{", "not json", "{\"Count\": 1,}", "\xFF\xFE"}) {
    auto read = JsonRecord::FromText<Sample>(text);
    ASSERT_FALSE(read.Ok()) << text;
    // rfind with position 0 can match only at the start, so this is a prefix check. What follows
    // the prefix is left open, because it differs with each bad text.
    EXPECT_EQ(read.Error().rfind("not JSON: ", 0), 0u) << read.Error();
  }
}

TEST(JsonRecordTest, OddValuesStillWriteTextThatReadsBack) {
  Sample sample;
  // JSON has no way to write NaN, so the writer puts null in its place.
  sample.Ratio = std::nanf("");
  // The byte 0xFF never occurs in valid UTF-8. It is expected back as EF BF BD, the encoding of
  // the replacement character U+FFFD, which keeps the text readable. The space after the escape
  // matters, since the b of "byte" would otherwise count as another hex digit.
  sample.Name = "bad \xFF byte";
  const std::string text = JsonRecord::ToText(sample);
  EXPECT_NE(text.find("\"Ratio\": null"), std::string::npos) << text;
  EXPECT_NE(text.find("bad \xEF\xBF\xBD byte"), std::string::npos) << text;
  auto back = JsonRecord::FromText<Sample>(text);
  ASSERT_TRUE(back.Ok()) << back.Error();
  EXPECT_EQ(back.Value().Ratio, 0.5f) << "a null number reads back as the member's default, not NaN";
}

// Null is accepted for a number because the writer produces it for NaN. A string member is
// stricter: null for Name is an error in the wrong-type cases.
TEST(JsonRecordTest, ANullNumberKeepsTheDefaultAndTheRestIsRead) {
  auto read = JsonRecord::FromText<Sample>(R"({"Ratio": null, "Count": 3})");
  ASSERT_TRUE(read.Ok()) << read.Error();
  EXPECT_EQ(read.Value().Ratio, 0.5f);
  EXPECT_EQ(read.Value().Count, 3);
}

}  // namespace
