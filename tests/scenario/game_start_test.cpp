// The program as a player starts it: the splash, then the game scene, and the
// save and log files in the data folder afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/scenario/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

// The program on `script`, with `extraArgs`, in `folder`.
ProgramRun RunProgram(const testsupport::TempFolder& folder, const std::string& script, const std::string& extraArgs) {
  return ProgramRun::Start(folder.Path(), "--no-render --seed 9 " + extraArgs, script);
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
    const ProgramRun run = RunProgram(folder, c.script, c.extraArgs);
    EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.err;
    for (const char* name : {"GameData.dat", "Debug.dat"})
      EXPECT_TRUE(std::filesystem::is_regular_file(folder / "data" / name)) << c.what << ": no " << name;
  }
}

TEST(GameStartTest, AnUnknownSceneIsRefusedWithTheKnownNames) {
  testsupport::TempFolder folder;
  const ProgramRun run = RunProgram(folder, "wait 0.1\n", "--scene Options");
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_NE(run.err.find("splash, game, showcase"), std::string::npos) << run.err;
}
