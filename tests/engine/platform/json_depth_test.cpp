// Deeply nested JSON: the depth walk itself, and every reader of JSON text in
// the engine refusing a text nested past the limit with a clear error instead
// of overflowing the stack (50,000 brackets inside a member did, while the
// ordered JSON object grew).
#include "engine/platform/json_depth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/json_member_names.h"
#include "engine/platform/json_record.h"
#include "engine/platform/settings.h"

namespace {

using engine::JsonDepth;

struct Member {
  std::int32_t Coin = 0;
  std::vector<std::int32_t> Scores;
  static constexpr auto Fields() {
    return std::tuple{engine::JsonField{"Coin", &Member::Coin}, engine::JsonField{"Scores", &Member::Scores}};
  }
};

// {"Coin": 1, "Scores": [[[...]]]} with `levels` brackets inside the member.
std::string DeepInMember(std::size_t levels) {
  return "{\"Coin\": 1, \"Scores\": " + std::string(levels, '[') + std::string(levels, ']') + "}";
}

// {"Coin": 1, "Scores": {"k": {"k": ... 1}}} with `levels` objects inside the member.
std::string DeepObjectsInMember(std::size_t levels) {
  std::string text = "{\"Coin\": 1, \"Scores\": ";
  for (std::size_t i = 0; i < levels; ++i) text += "{\"k\":";
  return text + "1" + std::string(levels, '}') + "}";
}

TEST(JsonDepthTest, CountsOnlyBracketsOutsideStrings) {
  struct Case {
    const char* text;
    std::size_t depth;
  } const cases[] = {
      {"1", 0},
      {"\"[[[\"", 0},
      {"[]", 1},
      {"[1, [2, [3]], [4]]", 3},
      {"{\"a\": {\"b\": [\"{{{{\"]}}", 3},
      {"[\"\\\"[[[\"]", 1},     // an escaped quote does not end the string
      {"[\"\\\\\", [[]]]", 3},  // an escaped backslash does not escape the quote after it
      {"]]]][", 1},             // stray closers do not go below zero
  };
  for (const Case& c : cases) EXPECT_EQ(JsonDepth::Of(c.text), c.depth) << c.text;
}

TEST(JsonDepthTest, TheLimitItselfPassesAndOneLevelMoreIsRefused) {
  EXPECT_TRUE(JsonDepth::Check(DeepInMember(JsonDepth::kMaxDepth - 1)).Ok());
  const auto refused = JsonDepth::Check(DeepInMember(JsonDepth::kMaxDepth));
  ASSERT_FALSE(refused.Ok());
  EXPECT_NE(refused.Error().find("nested deeper than 128 levels"), std::string::npos) << refused.Error();
}

TEST(JsonDepthTest, EveryReaderRefusesFiftyThousandLevelsWithAnError) {
  for (const std::string& deep : {DeepInMember(50'000), DeepObjectsInMember(50'000)}) {
    SCOPED_TRACE(deep.substr(0, 40));
    const auto record = engine::JsonRecord::FromText<Member>(deep);
    ASSERT_FALSE(record.Ok());
    EXPECT_NE(record.Error().find("nested deeper than"), std::string::npos) << record.Error();

    const auto names = engine::JsonMemberNames::TopLevel(deep);
    ASSERT_FALSE(names.Ok());
    EXPECT_NE(names.Error().find("nested deeper than"), std::string::npos) << names.Error();

    const engine::Settings settings = engine::Settings::FromText(deep, "/data/settings.json");
    ASSERT_EQ(settings.Problems().size(), 1u);
    EXPECT_NE(settings.Problems()[0].find("'/data/settings.json'"), std::string::npos) << "the file is named";
    EXPECT_NE(settings.Problems()[0].find("nested deeper than"), std::string::npos) << settings.Problems()[0];
  }
}

TEST(JsonDepthTest, ShallowTextsReadAsBefore) {
  const auto record = engine::JsonRecord::FromText<Member>("{\"Coin\": 4, \"Scores\": [1, 2]}");
  ASSERT_TRUE(record.Ok()) << record.Error();
  EXPECT_EQ(record.Value().Coin, 4);
  EXPECT_EQ(record.Value().Scores, (std::vector<std::int32_t>{1, 2}));
}

}  // namespace
