// The developer overlay through the real program: a QA build shows it with the
// FPS panel, F3 hides and shows it, a published game carries none, and a
// fault thrown in a component reaches the on-screen log and Debug.dat.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/scenario/in_game_run_fixture.h"
#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"

namespace {

using nlohmann::json;

class DebugOverlayRunTest : public InGameRunTest {
 protected:
  // The build type goes after the fixture's own arguments, so a run gets "--no-render --seed 5
  // --scene game --build-type qa".
  ProgramRun Start(const std::string& script, const std::string& buildType) {
    return StartInGame(script, "--build-type " + buildType);
  }
  std::string DebugFile() const {
    std::stringstream text;
    // The temporary stream lives until the end of this statement, long enough for its buffer to be
    // copied. A missing file gives an empty string, so the searches in it fail instead of
    // throwing.
    text << std::ifstream(_folder / "data" / "Debug.dat").rdbuf();
    return text.str();
  }
};

TEST_F(DebugOverlayRunTest, AQABuildShowsTheOverlayAndF3TogglesIt) {
  const ProgramRun run = Start("wait-until screen == MainMenu 10\nwait 1.2\ndump\nkey F3\ndump\nkey F3\ndump\n", "qa");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Stops the test here on a wrong count, since the indexing below is unchecked. Dump 0 is before
  // any key, 1 after the first F3, 2 after the second.
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_EQ(run.dumps[0]["debugOverlay"], true);
  EXPECT_TRUE(ProgramRun::Reachable(run.dumps[0], "Debug FPS"));
  EXPECT_TRUE(ProgramRun::Reachable(run.dumps[0], "Play Button")) << "the panels leave the menu's buttons free";
  EXPECT_EQ(run.dumps[1]["debugOverlay"], false);
  EXPECT_FALSE(ProgramRun::Reachable(run.dumps[1], "Debug FPS"));
  EXPECT_EQ(run.dumps[2]["debugOverlay"], true);
}

TEST_F(DebugOverlayRunTest, APublishedGameHasNoOverlay) {
  const ProgramRun run = Start("wait-until screen == MainMenu 10\ndump\n", "publish");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The key must be absent altogether; a QA build with its overlay hidden still reports it, as
  // false.
  EXPECT_FALSE(run.dumps.at(0).contains("debugOverlay"));
  EXPECT_FALSE(ProgramRun::Reachable(run.dumps.at(0), "Debug FPS"));
}

TEST_F(DebugOverlayRunTest, AFaultInAComponentShowsOnScreenAndInTheLogFile) {
  // The closing expect requires the song to be still in play after the fault.
  const ProgramRun run =
      Start(playerscript::kMenuUp + playerscript::FirstSongPlaying() +
                "throw The paddle lost its colour\nwait 0.1\ndump\nexpect gameState == GamePlaying\n",
            "qa");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Compares the whole array, so an extra, missing or reordered entry fails: first the message,
  // then the place it was thrown.
  EXPECT_EQ(run.dumps.at(0)["debugLog"], json::array({"<#E35BF9FF>The paddle lost its colour</color>\n",
                                                      "<#E35BF9FF>app::ScriptedFault.Update ()</color>\n"}));
  const std::string file = DebugFile();
  // The file's lines carry a LogException prefix in place of the colour tags; whatever precedes
  // the dash is left unchecked.
  EXPECT_NE(file.find(" - LogException: The paddle lost its colour\n"), std::string::npos) << file;
  EXPECT_NE(file.find(" - LogException: app::ScriptedFault.Update ()\n"), std::string::npos) << file;
}

}  // namespace
