// What a script may press is what a player could press at that moment, and a
// script that goes wrong says so at the line that is wrong: a tap on a screen
// still sliding in fails at once with the reason, the dump's `ui` leaves out
// hidden, covered and moving widgets, a finger held on the field steers the
// paddles, and a failed check shows the fields it names.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

class ScriptRulesRunTest : public ::testing::Test {
 protected:
  ProgramRun Run(const std::string& script) {
    return ProgramRun::Start(_folder.Path(), "--scene game --seed 5 --no-render", script);
  }

  testsupport::TempFolder _folder;
};

TEST_F(ScriptRulesRunTest, UiListsOnlyWhatAFingerCanPressNow) {
  const ProgramRun run =
      Run("dump\n"
          "wait-until-tappable Play Button 5\n"
          "tap Play Button\n"
          "wait-until screen == Tutorial 5\n"
          "dump\n"
          "wait-until-tappable Tutorial Close Button 5\n"
          "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 3u);
  for (const char* hidden : {"Pause Button", "Song 1 Preview", "Info OK Button", "Shop Back Button"})
    EXPECT_FALSE(ProgramRun::Reachable(run.dumps[0], hidden)) << hidden << " in " << run.dumps[0]["ui"];
  EXPECT_FALSE(ProgramRun::Reachable(run.dumps[1], "Tutorial Close Button"))
      << "the tutorial is still sliding in: " << run.dumps[1]["ui"];
  EXPECT_TRUE(ProgramRun::Reachable(run.dumps[2], "Tutorial Close Button")) << run.dumps[2]["ui"];
  EXPECT_FALSE(ProgramRun::Reachable(run.dumps[2], "Play Button")) << "the tutorial covers the menu";
}

TEST_F(ScriptRulesRunTest, APressThatCannotLandFailsAtItsLineWithTheReason) {
  struct Case {
    std::string script;
    const char* says;
  };
  const Case cases[] = {
      {std::string(playerscript::kAtMenu) +
           "tap Play Button\nwait-until screen == Tutorial 5\ntap Tutorial Close Button\n",
       "line 5: tap Tutorial Close Button: 'Canvas/UI Tutorial/Content/Panel/Panel Face/Tutorial Close Button' is "
       "still moving in or out"},
      {std::string(playerscript::kAtMenu) + "tap Pause Button\n", "line 3: tap Pause Button: "},
      {std::string(playerscript::kAtMenu) + "choose \"Month Dropdown\" 4\n", "line 3: choose Month Dropdown: "},
      {std::string(playerscript::kAtMenu) + "type \"Day Field\" 12\n", "line 3: type Day Field: "},
      {std::string(playerscript::kAtMenu) + "wait-until-tappable Pause Button 0.5\n",
       "line 3: wait-until-tappable Pause Button: not within 0.5 seconds ("},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Run(c.script);
    EXPECT_EQ(run.exitCode, 1) << c.script;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.script << " said: " << run.err;
  }
}

TEST_F(ScriptRulesRunTest, AFingerHeldOnTheFieldSteersThePaddles) {
  // Canvas units, bottom-left origin, on 1080 x 1920: low on the field, far left and far right.
  const ProgramRun run = Run(std::string(playerscript::kAtMenu) + playerscript::FirstSongPlaying() +
                             "dump\nhold 150 500 1\ndump\ndrag 150 500 930 500 0.5\nhold 930 500 1\ndump\n"
                             "tap-at 540 500\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 4u);
  const double start = run.dumps[0]["paddleX"];
  const double left = run.dumps[1]["paddleX"];
  const double right = run.dumps[2]["paddleX"];
  EXPECT_LT(left, start - 0.5) << "held on the left";
  EXPECT_GT(right, start + 0.5) << "dragged to the right and held";
  EXPECT_LT(run.dumps[3]["paddleX"].get<double>(), right) << "a tap in the middle pulls them back a little";
}

TEST_F(ScriptRulesRunTest, AFailedCheckShowsTheFieldsItNames) {
  struct Case {
    const char* script;
    const char* says;
  };
  const Case cases[] = {
      {"expect plays == 1\n",
       "expect plays == 1 failed: there is no field 'plays'; the dump has frame, time, "
       "timeScale, scene, ui,"},
      {"expect music.name == \"none\"\n", "failed: music.name is \"menu_chroma_lounge\"; music is {\"name\":"},
      {"wait-until screens.2 == Pause 0.2\n",
       "not within 0.2 seconds (there is no field 'screens.2'; screens is "
       "[\"Display\",\"MainMenu\"])"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Run(std::string(playerscript::kAtMenu) + c.script);
    EXPECT_EQ(run.exitCode, 1) << c.script;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.script << " said: " << run.err;
  }
}

}  // namespace
