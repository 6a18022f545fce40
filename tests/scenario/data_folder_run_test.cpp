// The program and its data folder, run as a player would start it: a second
// copy on a folder another copy owns, and a data home left empty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/platform/data_folder_lock.h"
#include "tests/scenario/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

TEST(DataFolderRunTest, ASecondCopySaysSoAndLeavesTheFirstCopysFilesAlone) {
  testsupport::TempFolder folder;
  ProgramRun::WriteAnsweredSave(folder.Path(), 3);
  const auto data = folder / "data";
  const std::string saved = ReadAll(data / "GameData.dat");
  // The first copy: it holds the folder and is writing a save this moment.
  auto first = engine::DataFolderLock::Acquire(data);
  ASSERT_TRUE(first.Ok() && first.Value().Owned());
  std::ofstream(data / ".GameData.dat.tmp-Q1w2E3") << "half a sa";

  const ProgramRun run = ProgramRun::Start(folder.Path(), "--seed 5 --no-render --trace",
                                           "wait-until dialog.title == \"Already Running\" 20\n"
                                           "wait 1\n"
                                           "tap \"Info OK Button\"\n"
                                           "wait 1\n"
                                           "expect dialog == null\n"
                                           "tap \"Play Button\"\n"
                                           "wait 5\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("Another copy of the game"), std::string::npos) << "the log says so";
  EXPECT_NE(run.err.find("plays without saving"), std::string::npos);
  EXPECT_EQ(ReadAll(data / "GameData.dat"), saved) << "nothing of the second copy reaches the save";
  EXPECT_TRUE(std::filesystem::exists(data / ".GameData.dat.tmp-Q1w2E3")) << "nor does it remove the first's";
}

// Only the window uses the player's data home (a headless run makes a temporary folder), so these
// two open it on SDL's dummy video and sound drivers, which need no display.
constexpr const char* kWindowWithoutDisplay = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

TEST(DataFolderRunTest, AnEmptyDataHomeMeansTheDefaultUnderHome) {
  testsupport::TempFolder folder;
  const auto home = folder / "home";
  std::filesystem::create_directories(home);
  const std::string command = "cd '" + folder.Path().string() + "' && env " + kWindowWithoutDisplay + " XDG_DATA_HOME= HOME='" +
                              home.string() + "' '" CHROMA_CATCH_PROGRAM "' --frames 30 > out 2> err";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(folder / "err");
  EXPECT_TRUE(std::filesystem::is_directory(home / ".local/share/Velmora/ChromaCatch"))
      << ReadAll(folder / "err");
}

TEST(DataFolderRunTest, NoHomeAtAllIsAClearErrorNotAFolderAtTheRoot) {
  testsupport::TempFolder folder;
  const std::string command = "cd '" + folder.Path().string() +
                              "' && env " + kWindowWithoutDisplay + " XDG_DATA_HOME= HOME= '" CHROMA_CATCH_PROGRAM
                              "' --frames 30 > out 2> err";
  std::system(command.c_str());
  EXPECT_NE(ReadAll(folder / "err").find("neither XDG_DATA_HOME nor HOME"), std::string::npos)
      << ReadAll(folder / "err");
  EXPECT_FALSE(std::filesystem::exists("/Velmora/ChromaCatch/GameData.dat"));
  EXPECT_FALSE(std::filesystem::exists("/.local/share/Velmora/ChromaCatch/GameData.dat"));
}

}  // namespace
