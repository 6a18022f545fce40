// The program as a player starts it: the splash, then the game scene, and the
// save and log files in the data folder afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

struct Started {
  int exitCode = -1;
  std::string err;
};

Started RunProgram(const testsupport::TempFolder& folder, const std::string& script, const std::string& extraArgs) {
  const auto file = folder / "start.txt";
  std::ofstream(file) << script;
  const std::string command = "'" CHROMA_CATCH_PROGRAM "' --headless --no-render --seed 9 --data-dir '" +
                              (folder / "data").string() + "' --script '" + file.string() + "' " + extraArgs +
                              " > /dev/null 2> '" + (folder / "err").string() + "'";
  const int status = std::system(command.c_str());
  Started run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream err;
  err << std::ifstream(folder / "err").rdbuf();
  run.err = err.str();
  return run;
}

}  // namespace

TEST(GameStartTest, TheSplashOpensTheGameSceneAndEveryRunWritesTheSaveAndTheLog) {
  struct Case {
    const char* what;
    const char* extraArgs;
    const char* script;
  };
  const Case cases[] = {
      {"through the splash", "",
       "expect scene == Splash\nwait 3.5\nexpect scene == Splash\nwait-until scene == Game 10\nwait 0.5\n"},
      {"straight into the game", "--scene game", "expect scene == Game\nwait 0.5\n"},
  };
  for (const Case& c : cases) {
    testsupport::TempFolder folder;
    const Started run = RunProgram(folder, c.script, c.extraArgs);
    EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.err;
    for (const char* name : {"GameData.dat", "Debug.dat"})
      EXPECT_TRUE(std::filesystem::is_regular_file(folder / "data" / name)) << c.what << ": no " << name;
  }
}

TEST(GameStartTest, AnUnknownSceneIsRefusedWithTheKnownNames) {
  testsupport::TempFolder folder;
  const Started run = RunProgram(folder, "wait 0.1\n", "--scene Options");
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_NE(run.err.find("splash, game, showcase"), std::string::npos) << run.err;
}
