// The screens around the game from the player's side, through the real
// program: settings changed in the options outlive a restart, the tutorial
// pages through and closes into play, and the rate dialog comes up after the
// fifth song of a run. Each run's dumps are read back as JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/scenario/in_game_run_fixture.h"
#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"

namespace {

using nlohmann::json;

using playerscript::kAtMenu;
using playerscript::kAtTutorial;
using playerscript::kCloseTutorial;
using playerscript::kUntilPlaying;

// Nobody steers the paddles: the third missed circle ends the song.
constexpr const char* kLost = "wait-until gameState == GameOver 60\nwait 0.5\n";

class SettingsRoadTest : public InGameRunTest {};

TEST_F(SettingsRoadTest, VolumesAndVibrationSetInTheOptionsAreKeptForTheNextStart) {
  const ProgramRun first =
      StartInGame(std::string(kAtMenu) + "dump\ntap Options Button\nwait 0.5\n" +
                  "tap Music Slider\ntap Effects Slider\ntap Vibrate Toggle\nwait 0.2\nback\nwait 0.5\ndump\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(first.dumps.size(), 2u);
  const json& before = first.dumps[0];
  const json& changed = first.dumps[1];
  EXPECT_EQ(changed["screen"], "MainMenu");
  EXPECT_NE(changed["musicVolume"], before["musicVolume"]);
  EXPECT_NE(changed["effectsVolume"], before["effectsVolume"]);
  EXPECT_NE(changed["vibrate"], before["vibrate"]);

  const ProgramRun second = StartInGame(std::string(kAtMenu) + "dump\n");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  ASSERT_EQ(second.dumps.size(), 1u);
  const json& restarted = second.dumps[0];
  for (const char* field : {"musicVolume", "effectsVolume", "vibrate"})
    EXPECT_EQ(restarted[field], changed[field]) << field;
}

TEST_F(SettingsRoadTest, TheTutorialPagesThroughAndClosesIntoPlay) {
  const ProgramRun run =
      StartInGame(std::string(kAtMenu) + kAtTutorial + "dump\n" + "tap Next Page Button\nwait 0.3\ndump\n" +
                  "tap Next Page Button\nwait 0.3\ndump\n" + "tap Previous Page Button\nwait 0.3\ndump\n" +
                  kCloseTutorial + kUntilPlaying + "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 5u);
  const json& firstPage = run.dumps[0];
  EXPECT_EQ(firstPage["screen"], "Tutorial");
  EXPECT_FALSE(ProgramRun::Reachable(firstPage, "Previous Page Button"));
  EXPECT_TRUE(ProgramRun::Reachable(firstPage, "Next Page Button"));
  const json& secondPage = run.dumps[1];
  EXPECT_TRUE(ProgramRun::Reachable(secondPage, "Previous Page Button"));
  const json& thirdPage = run.dumps[2];
  EXPECT_TRUE(ProgramRun::Reachable(thirdPage, "Previous Page Button"));
  const json& back = run.dumps[3];
  EXPECT_TRUE(ProgramRun::Reachable(back, "Next Page Button"));
  const json& playing = run.dumps[4];
  EXPECT_EQ(playing["screen"], "Game");
  EXPECT_EQ(playing["gameState"], "GamePlaying");
}

TEST_F(SettingsRoadTest, TheRateDialogComesUpAfterTheFifthSongOfTheRunForAnAdult) {
  std::string script = std::string(kAtMenu) + kAtTutorial + kCloseTutorial + kLost + "dump\n";
  for (int song = 2; song <= 5; ++song) {
    script += std::string("tap Play Again Button\n") + kLost + "dump\n";
  }
  // A tester's build plays as an adult, whatever the save says. The seed is one on which none of the
  // songs left alone finishes a mission, whose question would come up before the rate dialog.
  const ProgramRun run = StartInGame(script, "--build-type qa --seed 12");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 5u);
  for (int song = 0; song < 4; ++song) EXPECT_EQ(run.dumps[song]["screen"], "GameOver") << "song " << song + 1;
  EXPECT_EQ(run.dumps[4]["screen"], "RateGame");
  EXPECT_TRUE(ProgramRun::Reachable(run.dumps[4], "Star Slider"));
}

}  // namespace
