// The game scene's virtual joystick through the real program: it comes
// switched off, and a scripted run switches it on and steers it on the game
// screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using nlohmann::json;

class JoystickRunTest : public ::testing::Test {
 protected:
  struct Run {
    int exitCode = -1;
    std::vector<json> dumps;
    std::string err;
  };

  Run Start(const std::string& script, const std::string& buildType) {
    const auto file = folder_ / "run.txt";
    std::ofstream(file) << script;
    const std::string command =
        "'" CHROMA_CATCH_PROGRAM "' --headless --no-render --seed 5 --scene game --build-type " + buildType +
        " --data-dir '" + (folder_ / "data").string() + "' --script '" + file.string() + "' > '" +
        (folder_ / "out").string() + "' 2> '" + (folder_ / "err").string() + "'";
    const int status = std::system(command.c_str());
    Run run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream out(folder_ / "out");
    for (std::string line; std::getline(out, line);)
      if (!line.empty() && line.front() == '{') run.dumps.push_back(json::parse(line));
    std::stringstream err;
    err << std::ifstream(folder_ / "err").rdbuf();
    run.err = err.str();
    return run;
  }

  testsupport::TempFolder folder_;
};

TEST_F(JoystickRunTest, ItComesSwitchedOffAndAScriptSwitchesItOn) {
  // The base sits 560 canvas units above the bottom centre, 300 across.
  Run run = Start(
      "wait-until screen == MainMenu 10\ntap Play Button\nwait-until screen == Tutorial 5\nwait 0.5\n"
      "tap Tutorial Close Button\nwait-until gameState == GamePlaying 5\n"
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
