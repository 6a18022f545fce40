// The game scene's virtual joystick through the real program: it comes
// switched off, and a scripted run switches it on and steers it on the game
// screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/scenario/in_game_run_fixture.h"
#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"

namespace {

using nlohmann::json;

class JoystickRunTest : public InGameRunTest {
 protected:
  ProgramRun Start(const std::string& script, const std::string& buildType) {
    return StartInGame(script, "--build-type " + buildType);
  }
};

TEST_F(JoystickRunTest, ItComesSwitchedOffAndAScriptSwitchesItOn) {
  // The base sits 560 canvas units above the bottom centre, 300 across.
  const ProgramRun run = Start(playerscript::kMenuUp + playerscript::FirstSongPlaying() +
                                   "hold 640 560 0.2\ndump\njoystick on\nhold 640 560 0.2\ndump\njoystick off\ndump\n",
                               "publish");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_EQ(run.dumps[0]["joystick"], json({{"on", false}, {"x", 0}, {"y", 0}, {"direction", "None"}}));
  EXPECT_EQ(run.dumps[1]["joystick"]["on"], true);
  EXPECT_NEAR(run.dumps[1]["joystick"]["x"].get<double>(), 100.0 / 150.0, 1e-3) << "100 units right of a 150 travel";
  EXPECT_NEAR(run.dumps[1]["joystick"]["y"].get<double>(), 0.0, 1e-3);
  EXPECT_EQ(run.dumps[2]["joystick"]["on"], false);
}

}  // namespace
