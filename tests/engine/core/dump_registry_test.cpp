// Dump fields: values written as one JSON line, read by dotted path, and
// registered fields that go with their owner and are never called after it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dump_registry.h"
#include "engine/core/dump_value.h"
#include "engine/core/game_object.h"
#include "tests/engine/core/engine_fixture.h"

namespace {

using namespace engine;

// Hidden lies outside the three names below, which gives the tests a value without a name.
enum class StateType { Ready = 0, Playing = 1, GameOver = 2, Hidden = 7 };
// Looked up by enumerator value, so the order must follow the values: GameOver is 2 and finds the
// third entry.
constexpr std::array<std::string_view, 3> StateNames = {"Ready", "Playing", "GameOver"};

// Shared by the JSON test and the path test, so a change here must be carried into the
// expectations of both.
DumpValue Sample() {
  DumpValue record = DumpValue::Object();
  record.Set("coins", 12);
  record.Set("state", DumpValue::EnumName(StateType::GameOver, StateNames));
  DumpValue mission = DumpValue::Object();
  mission.Set("counter", 3);
  mission.Set("done", false);
  record.Set("mission", mission);
  DumpValue songs = DumpValue::Array();
  songs.Append("Intro");
  // The quotes and the line break must come out escaped, or the record would no longer be valid
  // JSON on one line.
  songs.Append("Say \"hi\"\n");
  record.Set("songs", songs);
  record.Set("ratio", 0.25);
  record.Set("nothing", nullptr);
  return record;
}

TEST(DumpValueTest, WritesOneLineOfJsonInTheOrderSet) {
  EXPECT_EQ(Sample().ToJson(), R"({"coins":12,"state":"GameOver","mission":{"counter":3,"done":false},)"
                               R"("songs":["Intro","Say \"hi\"\n"],"ratio":0.25,"nothing":null})");
}

// The second "a" changes the type from number to string and still keeps the first place, ahead of
// "b".
TEST(DumpValueTest, SettingAMemberAgainReplacesIt) {
  DumpValue record = DumpValue::Object();
  record.Set("a", 1);
  record.Set("b", 2);
  record.Set("a", "x");
  EXPECT_EQ(record.ToJson(), R"({"a":"x","b":2})");
}

TEST(DumpValueTest, WritesAnEnumeratorByNameAndAnUnnamedOneByNumber) {
  EXPECT_EQ(DumpValue::EnumName(StateType::Ready, StateNames).ToJson(), "\"Ready\"");
  EXPECT_EQ(DumpValue::EnumName(StateType::Hidden, StateNames).ToJson(), "7");
}

// A path goes down through objects by name and through arrays by index. The misses cover an index
// past the two songs, an index that is no number, a step into a plain number, an empty last part
// and an unknown name. A member holding null is found, which sets it apart from a missing one.
TEST(DumpValueTest, FindsByDottedPath) {
  const DumpValue record = Sample();
  struct Case {
    const char* path;
    const char* json;  // nullptr: not found
  };
  const Case cases[] = {
      {"coins", "12"},      {"mission.counter", "3"}, {"mission.done", "false"}, {"songs.0", "\"Intro\""},
      {"songs.2", nullptr}, {"songs.x", nullptr},     {"coins.value", nullptr},  {"mission.", nullptr},
      {"missing", nullptr}, {"nothing", "null"},
  };
  for (const Case& c : cases) {
    const DumpValue* found = record.Find(c.path);
    if (!c.json) {
      EXPECT_EQ(found, nullptr) << c.path;
    } else {
      // Asserts rather than expects, since the next line dereferences the pointer.
      ASSERT_NE(found, nullptr) << c.path;
      EXPECT_EQ(found->ToJson(), c.json) << c.path;
    }
  }
}

// The division gives infinity, for which JSON has no number.
TEST(DumpValueTest, NumbersThatAreNotFiniteAreWrittenAsNull) { EXPECT_EQ(DumpValue(1.0 / 0.0).ToJson(), "null"); }

class Counter : public Component {
 public:
  int value = 0;
};

class DumpRegistryTest : public EngineTest {};

// The getter holds a reference to the component, so calling it after the component is freed would
// read dead memory. Reads and full dumps must therefore both skip the field once its owner is
// gone.
TEST_F(DumpRegistryTest, AFieldGoesWithItsOwnerAndIsNeverCalledAfter) {
  auto& registry = DumpRegistry::Current();
  GameObject& object = GameObject::Create("Counter");
  Counter& counter = object.AddComponent<Counter>();
  int calls = 0;
  registry.Add(counter, "coins", [&calls, &counter] {
    ++calls;
    return DumpValue(counter.value);
  });
  // Set after the field was registered: reading 5 shows that the getter runs at the time of the
  // read.
  counter.value = 5;
  const DumpValue* read = registry.Read("coins");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->ToJson(), "5");

  GameObject::Destroy(object);
  Step();  // freed at the end of the frame
  // The read above already ran the getter, so counting starts afresh from here.
  calls = 0;
  EXPECT_EQ(registry.Read("coins"), nullptr);
  DumpValue record = DumpValue::Object();
  registry.WriteInto(record);
  EXPECT_EQ(record.ToJson(), "{}");
  EXPECT_EQ(calls, 0) << "the field of a destroyed owner must not be called";

  GameObject& next = GameObject::Create("Next");
  EXPECT_NE(registry.Add(next, "coins", [] { return DumpValue(1); }), 0u) << "the name is free again";
}

// Add returns 0 for a refusal. Refused are a name already taken, an empty one, one with a dot,
// which would be mistaken for a path, and the names "frame", "scene" and "ui".
TEST_F(DumpRegistryTest, RefusesNamesThatWouldClash) {
  auto& registry = DumpRegistry::Current();
  GameObject& owner = GameObject::Create("Owner");
  ASSERT_NE(registry.Add(owner, "coins", [] { return DumpValue(1); }), 0u);
  const char* refused[] = {"coins", "", "mission.counter", "frame", "scene", "ui"};
  for (const char* name : refused) EXPECT_EQ(registry.Add(owner, name, [] { return DumpValue(2); }), 0u) << name;
  // A missing getter is refused as well, whatever the name.
  EXPECT_EQ(registry.Add(owner, "empty", nullptr), 0u);
  // The refused calls left nothing behind.
  EXPECT_EQ(registry.Names(), std::vector<std::string>{"coins"});
}

TEST_F(DumpRegistryTest, RemovedFieldsAreGoneAndTheOthersKeepTheirOrder) {
  auto& registry = DumpRegistry::Current();
  GameObject& owner = GameObject::Create("Owner");
  registry.Add(owner, "a", [] { return DumpValue(1); });
  auto b = registry.Add(owner, "b", [] { return DumpValue(2); });
  registry.Add(owner, "c", [] { return DumpValue(3); });
  // Removal goes by the id that Add returned, here for the middle field, so a gap or a reordering
  // would show in the JSON.
  registry.Remove(b);
  DumpValue record = DumpValue::Object();
  registry.WriteInto(record);
  EXPECT_EQ(record.ToJson(), R"({"a":1,"c":3})");
}

}  // namespace
