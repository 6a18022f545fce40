/*
 * Checks a registry of named actions: Add accepts or refuses a name with its callable, Run looks
 * the name up and passes on the action's outcome, and Check and Names report on what is
 * registered. Every failure comes back as an Outcome with an error text, including an exception
 * thrown inside an action. Each test builds its own registry, so no names carry over between them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/platform/editor_actions.h"

using engine::EditorActions;
using engine::Outcome;

namespace {

// Captures the line by value, so the action stays valid after this function has returned.
EditorActions::Action Answering(std::string line) {
  return [line] { return Outcome<std::string>::Success(line); };
}

}  // namespace

TEST(EditorActionsTest, RefusesNamesThatCouldNotBeTypedAsOneWord) {
  struct Case {
    const char* name;
    bool accepted;
  };
  // Letters of either case, digits and inner hyphens are accepted; a hyphen at either end is not.
  // Contains is checked too, because a refused name must leave nothing behind.
  const Case cases[] = {{"write-readme", true}, {"Export2", true},    {"", false},           {"two words", false},
                        {"-leading", false},    {"trailing-", false}, {"semi;colon", false}, {"dot.ted", false}};
  for (const Case& c : cases) {
    EditorActions actions;
    auto added = actions.Add(c.name, "", Answering("done"));
    EXPECT_EQ(added.Ok(), c.accepted) << "'" << c.name << "': " << added.Error();
    EXPECT_EQ(actions.Contains(c.name), c.accepted) << c.name;
  }
}

TEST(EditorActionsTest, ANameIsTakenOnceAndAnActionMustDoSomething) {
  EditorActions actions;
  ASSERT_TRUE(actions.Add("write-readme", "first", Answering("first")).Ok());
  auto twice = actions.Add("write-readme", "second", Answering("second"));
  EXPECT_FALSE(twice.Ok());
  EXPECT_NE(twice.Error().find("write-readme"), std::string::npos) << twice.Error();
  // The refused second Add must not have replaced the callable stored under the name.
  EXPECT_EQ(actions.Run("write-readme").Value(), "first") << "the first one stays";
  // A null callable is refused when it is added, so it cannot surface later as a failure in Run.
  EXPECT_FALSE(actions.Add("empty", "", nullptr).Ok());
  EXPECT_FALSE(actions.Contains("empty"));
}

TEST(EditorActionsTest, RunsTheNamedActionOnly) {
  EditorActions actions;
  int readme = 0, settings = 0;
  ASSERT_TRUE(actions
                  .Add("write-readme", "",
                       [&] {
                         ++readme;
                         return Outcome<std::string>::Success("wrote README.md");
                       })
                  .Ok());
  ASSERT_TRUE(actions
                  .Add("write-settings", "",
                       [&] {
                         ++settings;
                         return Outcome<std::string>::Failure("disk full");
                       })
                  .Ok());
  auto ran = actions.Run("write-readme");
  ASSERT_TRUE(ran.Ok()) << ran.Error();
  EXPECT_EQ(ran.Value(), "wrote README.md");
  auto failed = actions.Run("write-settings");
  EXPECT_FALSE(failed.Ok());
  EXPECT_EQ(failed.Error(), "disk full");
  // The counters show that each action ran exactly once and that running one did not trigger the
  // other.
  EXPECT_EQ(readme, 1);
  EXPECT_EQ(settings, 1);
}

TEST(EditorActionsTest, AnUnknownNameIsAnErrorListingTheKnownOnes) {
  EditorActions none;
  EXPECT_NE(none.Check("write-readme").Error().find("none is known"), std::string::npos);

  EditorActions actions;
  ASSERT_TRUE(actions.Add("write-readme", "", Answering("")).Ok());
  ASSERT_TRUE(actions.Add("bake-fonts", "", Answering("")).Ok());
  // Lookup is by the exact name: a different case, a mere prefix and an empty name are all
  // unknown.
  for (const char* unknown : {"write-README", "write", ""}) {
    auto run = actions.Run(unknown);
    ASSERT_FALSE(run.Ok()) << unknown;
    EXPECT_NE(run.Error().find(std::string("'") + unknown + "'"), std::string::npos) << run.Error();
    // The known names are listed in sorted order, although write-readme was added first.
    EXPECT_NE(run.Error().find("bake-fonts, write-readme"), std::string::npos) << run.Error();
  }
  EXPECT_EQ(actions.Names(), (std::vector<std::string>{"bake-fonts", "write-readme"}));
}

TEST(EditorActionsTest, AnActionThatThrowsFailsWithTheReason) {
  EditorActions actions;
  ASSERT_TRUE(actions.Add("explode", "", []() -> Outcome<std::string> { throw std::runtime_error("no README"); }).Ok());
  auto run = actions.Run("explode");
  ASSERT_FALSE(run.Ok());
  EXPECT_NE(run.Error().find("no README"), std::string::npos) << run.Error();
}
