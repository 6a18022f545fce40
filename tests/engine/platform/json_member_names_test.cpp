// The member names of a JSON text as written: order, repeats, only the
// outermost object's, and what is not an object.
#include "engine/platform/json_member_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::JsonMemberNames;

TEST(JsonMemberNamesTest, NamesComeInTextOrderWithRepeats) {
  struct Case {
    const char* text;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"{}", {}},
      {R"({"B": 1, "A": 2})", {"B", "A"}},
      {R"({"A": 1, "B": 2, "A": 3})", {"A", "B", "A"}},
      {R"({"A": {"Inner": 1, "Inner": 2}, "B": [{"C": 1}], "D": "E"})", {"A", "B", "D"}},
      {R"({"HashOfContents": "x", "Coin": 5})", {"HashOfContents", "Coin"}},
      {"{\n    \"Caf\\u00e9\": null,\n    \"\": true\n}", {"Caf\xC3\xA9", ""}},
  };
  for (const Case& c : cases) {
    auto names = JsonMemberNames::TopLevel(c.text);
    ASSERT_TRUE(names.Ok()) << c.text << ": " << names.Error();
    EXPECT_EQ(names.Value(), c.names) << c.text;
  }
}

TEST(JsonMemberNamesTest, TextThatIsNotAnObjectIsReported) {
  struct Case {
    const char* text;
    const char* errorStart;
  };
  // The first three texts do not parse, the third because of what follows the object. The last two
  // are valid JSON of another kind and get a different error.
  const Case cases[] = {
      {"", "not JSON: "},
      {"{\"A\": 1,", "not JSON: "},
      {"{\"A\": 1} trailing", "not JSON: "},
      {"[1, 2]", "expected an object"},
      {"\"text\"", "expected an object"},
  };
  for (const Case& c : cases) {
    auto names = JsonMemberNames::TopLevel(c.text);
    ASSERT_FALSE(names.Ok()) << c.text;
    // rfind from position 0 matches only at the start, so the parser's own wording after the
    // prefix is left open.
    EXPECT_EQ(names.Error().rfind(c.errorStart, 0), 0u) << c.text << ": " << names.Error();
  }
}

}  // namespace
