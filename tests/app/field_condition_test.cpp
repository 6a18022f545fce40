// Checks on dump fields: each operator against each kind of value, and what a
// failing check says the field holds.
#include <gtest/gtest.h>

#include <string>

#include "app/field_condition.h"

namespace {

using app::FieldCondition;
using engine::DumpValue;

// A two-entry list for the contains cases. "Play Button" has a space, so the table can show that
// an entry matches whole: "Play" alone is not found in it.
DumpValue Names() {
  DumpValue list = DumpValue::Array();
  list.Append("Play Button");
  list.Append("Slider");
  return list;
}

// Each row is parsed and then held against one value, so a wrong result may come either from how
// the operand text was read or from the comparison itself. The failure message prints the actual
// value as JSON, which keeps the number 12 and the text "12" apart.
TEST(FieldConditionTest, ComparesEachKindOfValue) {
  struct Case {
    DumpValue actual;
    const char* op;
    const char* value;
    bool holds;
  };
  // The kind of the operand comes from its spelling: 12 and 12.0 are the same number, true and
  // null are their own kinds, and quotes force a text. So the text "12" does not equal an unquoted
  // 12, while GameOver matches with or without quotes.
  const Case cases[] = {
      {12, "==", "12", true},
      {12, "==", "12.0", true},
      {12, "!=", "12", false},
      {12, "<", "13", true},
      {12, "<", "12", false},
      {12, "<=", "12", true},
      {12, ">", "-1", true},
      {12, ">=", "12.5", false},
      {0.5, "==", "+0.5", true},
      {"GameOver", "==", "GameOver", true},
      {"GameOver", "==", "\"GameOver\"", true},
      {"GameOver", "!=", "Playing", true},
      {"GameOver", "==", "gameover", false},
      {"b", ">", "a", true},
      {"12", "==", "12", false},  // a text is not a number
      {12, "==", "\"12\"", false},
      {true, "==", "true", true},
      {false, "==", "true", false},
      {false, "!=", "true", true},
      {nullptr, "==", "null", true},
      {0, "==", "null", false},
      {"null", "==", "null", false},
      {"Ready", "<", "5", false},  // kinds that do not order never hold
      {Names(), "contains", "Slider", true},
      {Names(), "contains", "\"Play Button\"", true},
      {Names(), "contains", "Play", false},
      {"Burst of 24 done", "contains", "24", false},  // 24 is a number, not a text
      {"Burst of 24 done", "contains", "\"of 24\"", true},
  };
  for (const Case& c : cases) {
    auto condition = FieldCondition::Parse("field", c.op, c.value);
    // Stops here when parsing fails, since the condition read below exists only after a successful
    // parse.
    ASSERT_TRUE(condition.Ok()) << c.op << " " << c.value << ": " << condition.Error();
    std::string why;
    EXPECT_EQ(condition.Value().Holds(&c.actual, why), c.holds) << c.actual.ToJson() << " " << c.op << " " << c.value;
  }
}

// The reason is compared whole, and the same string goes through both calls, so Holds has to
// replace what the first call left in it rather than add to it.
TEST(FieldConditionTest, AFailedCheckSaysWhatTheFieldHolds) {
  auto condition = FieldCondition::Parse("coins", "==", "12");
  ASSERT_TRUE(condition.Ok());
  std::string why;
  DumpValue eleven(11);
  EXPECT_FALSE(condition.Value().Holds(&eleven, why));
  EXPECT_EQ(why, "coins is 11");
  // A null pointer stands for a field the dump does not have. That is different from a field
  // holding null, which the table above passes as a real value.
  EXPECT_FALSE(condition.Value().Holds(nullptr, why));
  EXPECT_EQ(why, "there is no field 'coins'");
  EXPECT_EQ(condition.Value().Text(), "coins == 12");
}

TEST(FieldConditionTest, RefusesWhatCannotBeChecked) {
  struct Case {
    const char* path;
    const char* op;
    const char* value;
    const char* mentions;
  };
  // The operators for order are refused for null and false at parse time, although both operands
  // are fine with == and !=. A script therefore learns of the mistake before any value is looked
  // at.
  const Case cases[] = {
      {"", "==", "1", "field name is missing"},      {"coins", "=", "1", "not a comparison"},
      {"coins", "===", "1", "not a comparison"},     {"coins", "<", "null", "cannot be ordered"},
      {"coins", ">=", "false", "cannot be ordered"}, {"coins", "==", "", "value is missing"},
  };
  for (const Case& c : cases) {
    auto condition = FieldCondition::Parse(c.path, c.op, c.value);
    ASSERT_FALSE(condition.Ok()) << c.op << " " << c.value;
    EXPECT_NE(condition.Error().find(c.mentions), std::string::npos) << condition.Error();
  }
}

}  // namespace
