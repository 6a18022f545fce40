// The keyboard and a gamepad through the real program: the focus walks the
// menu's buttons and presses them, the back key and B go back, and during a
// song the arrow keys, a held key, the virtual pad's d-pad and stick steer the
// paddles while the focus keeps away.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/scenario/in_game_run_fixture.h"
#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"

namespace {

using nlohmann::json;

// Every test plays one script of key, pad and tap lines through the program and then reads the
// JSON snapshots its dump lines left. Those are read by position, so adding or removing a dump
// line shifts each later index and changes the expected count. Waits stand between an action and
// its dump wherever a screen change or a moving paddle has to settle first. Three tests begin with
// StartInGame, while the age gate one calls ProgramRun::Start itself to get a fresh save.
class KeyboardAndPadRunTest : public InGameRunTest {};

// The focus goes Play, Missions, Options, then two steps left over Missions to Shop, so Down from
// Play lands inside the row and not at its start. That last position matters later: Return opens
// the shop from there, and the same button must hold the focus after B.
TEST_F(KeyboardAndPadRunTest, TheFocusWalksTheMenuAndPressesItsButtons) {
  const ProgramRun run = StartInGame(std::string(playerscript::kAtMenu) +
                                         "dump\n"                      // no focus before a key
                                         "key Down\ndump\n"            // the first key shows it on Play
                                         "key Down\ndump\n"            // the row below Play
                                         "key Right\ndump\n"           // along that row
                                         "key Left\nkey Left\ndump\n"  // back, and on to the row's start
                                         "key Return\nwait-until screen == Shop 5\nwait 1\ndump\n"
                                         "pad on\npad-button B\nwait-until screen == MainMenu 5\nwait 1\ndump\n"
                                         "tap-at 100 100\ndump\n",  // a finger hides the focus
                                     "--build-type qa");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // An ASSERT, because the lines below index up to dumps[7] and reading past the end of the vector
  // would be undefined.
  ASSERT_EQ(run.dumps.size(), 8u);
  // A hidden focus is an explicit null in the dump. The run is const, and operator[] on a const
  // json needs the key to exist.
  EXPECT_EQ(run.dumps[0]["focus"], json(nullptr));
  EXPECT_EQ(run.dumps[1]["focus"], "Play Button");
  EXPECT_EQ(run.dumps[2]["focus"], "Missions Button");
  EXPECT_EQ(run.dumps[3]["focus"], "Options Button");
  EXPECT_EQ(run.dumps[4]["focus"], "Shop Button");
  EXPECT_EQ(run.dumps[5]["screen"], "Shop");
  EXPECT_EQ(run.dumps[5]["focus"], "Song 1 Button") << "a new screen focuses the first of its list";
  EXPECT_EQ(run.dumps[6]["screen"], "MainMenu") << "B is the back key";
  EXPECT_EQ(run.dumps[6]["focus"], "Shop Button") << "the menu kept its focus while the shop was up";
  EXPECT_EQ(run.dumps[7]["focus"], json(nullptr));
}

// The script's last line is meant to fail, so it has to stay last: the nine dumps before it are
// already out when the run ends with an error.
TEST_F(KeyboardAndPadRunTest, KeysAndThePadSteerThePaddlesDuringASong) {
  const ProgramRun run = StartInGame(std::string(playerscript::kAtTutorial) +
                                         "key Return\n"  // shows the focus on the tutorial
                                         "key Tab\ndump\n" +
                                         "key Return\n" + playerscript::kUntilPlaying +
                                         "dump\n"
                                         "key-down Right\nwait 0.5\nkey-up Right\ndump\nwait 1\ndump\n"
                                         "key Up\ndump\n"
                                         "pad on\npad-button DpadLeft\npad-stick -1 0\nwait 3\ndump\n"
                                         "pad-stick 0 0\nwait 3\ndump\n"
                                         "pad-button Start\nwait 1\ndump\n"
                                         "pad-button A\nwait 1\ndump\n"
                                         "pad off\npad-stick 1 0\n",
                                     "--build-type qa");
  ASSERT_NE(run.exitCode, 0) << "pad-stick with the pad unplugged fails";
  // The message tells the expected failure from another one that would also give a nonzero exit
  // code.
  EXPECT_NE(run.err.find("no gamepad is plugged in"), std::string::npos) << run.err;
  ASSERT_EQ(run.dumps.size(), 9u) << run.err;
  EXPECT_EQ(run.dumps[0]["focus"], "Tutorial Close Button");
  EXPECT_EQ(run.dumps[1]["gameState"], "GamePlaying") << "Enter pressed the focused button";
  EXPECT_EQ(run.dumps[1]["focus"], json(nullptr)) << "no focus during a song";
  const double start = run.dumps[1]["paddleX"].get<double>();
  const double held = run.dumps[2]["paddleX"].get<double>();
  EXPECT_GT(held, start + 1.0) << "a held Right key moves the pair right";
  // This dump comes a second after the key was let go, so the paddles must still have been short
  // of their target at the release.
  EXPECT_GT(run.dumps[3]["paddleX"].get<double>(), held) << "it eases on to where the key left the point";
  EXPECT_EQ(run.dumps[4]["screen"], "Game") << "Up steers nothing and focuses nothing during a song";
  EXPECT_EQ(run.dumps[4]["focus"], json(nullptr));
  // The stick sets a place, not a speed: -1 stands for x = -3 and 0 for the middle. The paddles
  // ease towards it, hence three seconds of waiting and a tolerance of 0.05.
  EXPECT_NEAR(run.dumps[5]["paddleX"].get<double>(), -3.0, 0.05) << "the stick full left: the field's left limit";
  EXPECT_NEAR(run.dumps[6]["paddleX"].get<double>(), 0.0, 0.05) << "the stick at rest: the middle";
  EXPECT_EQ(run.dumps[7]["screen"], "Pause") << "Start pauses a song";
  EXPECT_EQ(run.dumps[8]["screen"], "Game") << "A pressed Resume, the pause screen's first button";
}

// The script waits until the No button can be tapped, so neither Space arrives before the question
// is ready to answer.
TEST_F(KeyboardAndPadRunTest, TheExitQuestionOffersNoFirst) {
  const ProgramRun run = StartInGame(std::string(playerscript::kAtMenu) +
                                         "back\nwait-until-tappable \"Confirm No Button\" 5\n"
                                         "key Space\nkey Space\nwait 1\ndump\n"
                                         "key Right\nkey Up\ndump\n",
                                     "--build-type qa");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(run.dumps[0]["screen"], "MainMenu") << "the first key shows No, the second presses it: no quitting";
  EXPECT_EQ(run.dumps[1]["focus"], "Play Button") << "the menu's focus came back once the question closed";
}

// The fresh save is what brings up the age gate. The first Down only shows the focus on the month,
// and the second one moves it.
TEST_F(KeyboardAndPadRunTest, OnTheAgeGateDownLeadsFromTheMonthToTheFieldsBelowIt) {
  const ProgramRun run = ProgramRun::Start(_folder.Path(), "--no-render --seed 5",
                                           std::string(playerscript::kAtAgeGate) + "key Down\ndump\nkey Down\ndump\n",
                                           ProgramRun::ScriptFrom::File, ProgramRun::SaveFrom::Fresh);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(run.dumps[0]["focus"], "Month Dropdown");
  // get throws if the focus is null, so a focus that vanished fails the test here too.
  const std::string below = run.dumps[1]["focus"].get<std::string>();
  EXPECT_TRUE(below == "Day Field" || below == "Year Field")
      << below << ": the row under the month, not a link further down";
}

}  // namespace
