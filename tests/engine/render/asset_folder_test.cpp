/*
 * Checks which folder AssetFolder settles on and how files are then looked up in it. The folder is
 * one set in code, one named by the environment, or the first existing one of a list of
 * candidates; lookups and error messages build on that choice. The choice is shared by the whole
 * process, so the fixture clears it around each test. CHROMA_ASSET_DIR appears in two roles: in
 * quotes it is the environment variable, bare it is the build's folder compiled into the program.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/asset_folder.h"
#include "tests/support/temp_folder.h"

using engine::AssetFolder;

namespace {

// Neither the setter nor the environment chooses while a test of the search runs.
class AssetFolderSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetFolder::SetPath("");
    ::unsetenv("CHROMA_ASSET_DIR");
  }
  // Runs even when an ASSERT ends a test early, so a path into the deleted temporary folder does
  // not reach other tests of the same program.
  void TearDown() override {
    AssetFolder::SetPath("");
    ::unsetenv("CHROMA_ASSET_DIR");
  }
  testsupport::TempFolder _temp;
};

}  // namespace

TEST_F(AssetFolderSearchTest, TheFirstFolderThatExistsWins) {
  std::filesystem::create_directories(_temp / "beside/assets");
  std::filesystem::create_directories(_temp / "build/assets");
  std::ofstream(_temp / "plain-file") << "x";
  const std::string beside = (_temp / "beside/assets").string();
  const std::string build = (_temp / "build/assets").string();
  const std::string missing = (_temp / "nowhere/assets").string();
  const std::string file = (_temp / "plain-file").string();
  struct Case {
    const char* what;
    std::vector<std::string> candidates;
    std::string chosen;
  };
  // With no folder to find, the last candidate is returned even though it is a plain file here, so
  // the result is a name to report and no proof that the folder exists. An empty list gives an
  // empty string.
  const Case cases[] = {
      {"beside the executable first", {beside, build}, beside},
      {"the build's when none is beside", {missing, build}, build},
      {"a file is no folder", {file, build}, build},
      {"the last when none exists, for the message", {missing, file}, file},
      {"nothing to choose from", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AssetFolder::FirstExisting(c.candidates), c.chosen) << c.what;
}

TEST_F(AssetFolderSearchTest, WithoutChoiceTheBuildFolderIsLastInTheSearch) {
  const std::vector<std::string> candidates = AssetFolder::Candidates();
  ASSERT_FALSE(candidates.empty());
  EXPECT_EQ(candidates.back(), CHROMA_ASSET_DIR);
  ASSERT_EQ(candidates.size(), 3u) << "the test program's own folder comes first, then an installed layout's";
  // Only the last part is compared, because the rest depends on where the test program was built.
  EXPECT_EQ(std::filesystem::path(candidates.front()).filename(), "assets");
  // The candidate is compared as written, with its ".." still in it.
  EXPECT_TRUE(candidates[1].ends_with("/../share/chroma-catch/assets")) << candidates[1];
  // No test program has an assets folder beside it, so the build's is chosen.
  EXPECT_EQ(AssetFolder::Path(), CHROMA_ASSET_DIR);
}

TEST_F(AssetFolderSearchTest, MissingFilesAreNamedWithTheFolderAndHowItWasChosen) {
  std::filesystem::create_directories(_temp / "fonts");
  std::ofstream(_temp / "fonts/Regular.ttf") << "font";
  AssetFolder::SetPath(_temp.Path().string());
  const std::string_view present[] = {"fonts/Regular.ttf"};
  EXPECT_TRUE(AssetFolder::CheckFiles(present).Ok());

  const std::string_view some[] = {"fonts/Regular.ttf", "fonts/Bold.ttf", "data/songs.json"};
  // Missing files are listed in the order asked for, with a comma and a space between them, so the
  // message can be matched as one piece.
  auto missing = AssetFolder::CheckFiles(some);
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.Error().find("fonts/Bold.ttf, data/songs.json"), std::string::npos) << missing.Error();
  EXPECT_EQ(missing.Error().find("Regular"), std::string::npos) << "only what is missing: " << missing.Error();
  EXPECT_NE(missing.Error().find(_temp.Path().string()), std::string::npos) << missing.Error();

  // The path set in code is withdrawn first, so that the environment is what decides. The folder
  // it names is never created, which makes even the font that was found above count as missing.
  AssetFolder::SetPath("");
  ::setenv("CHROMA_ASSET_DIR", (_temp / "elsewhere").c_str(), 1);
  auto fromEnvironment = AssetFolder::CheckFiles(present);
  ASSERT_FALSE(fromEnvironment.Ok());
  EXPECT_NE(fromEnvironment.Error().find("CHROMA_ASSET_DIR"), std::string::npos) << fromEnvironment.Error();

  ::unsetenv("CHROMA_ASSET_DIR");
  // With both choices cleared the candidates are searched. The message then has to tell that a
  // search took place and name the build's folder.
  const std::string_view absent[] = {"fonts/NoSuchFace.ttf"};
  auto searched = AssetFolder::CheckFiles(absent);
  ASSERT_FALSE(searched.Ok());
  EXPECT_NE(searched.Error().find(CHROMA_ASSET_DIR), std::string::npos) << searched.Error();
  EXPECT_NE(searched.Error().find("in order"), std::string::npos) << searched.Error();
}

TEST_F(AssetFolderSearchTest, TheDataPathIsAbsoluteWithSlashesAndNoneAtTheEnd) {
  // A relative path is resolved against the working directory, which differs between machines, so
  // the expected text is built from it at run time.
  const std::string current = std::filesystem::current_path().generic_string();
  struct Case {
    std::string given;
    std::string shown;
  };
  // Dot parts and doubled slashes are folded and a final slash is dropped, except for the root,
  // which is nothing but its slash. The folders under /games are not made by the test: the path is
  // worked out without needing them.
  const Case cases[] = {
      {"/games/my-new-game/assets", "/games/my-new-game/assets"},
      {"/games/my-new-game/assets/", "/games/my-new-game/assets"},
      {"/games/./my-new-game//assets", "/games/my-new-game/assets"},
      {"assets", current + "/assets"},
      {"/", "/"},
  };
  for (const Case& c : cases) {
    AssetFolder::SetPath(c.given);
    EXPECT_EQ(AssetFolder::DataPath(), c.shown) << c.given;
  }
}

TEST_F(AssetFolderSearchTest, AFileTheBuildMadeIsFoundInTheGeneratedFolder) {
  std::filesystem::create_directories(_temp / "main/audio");
  std::filesystem::create_directories(_temp / "made/audio");
  std::ofstream(_temp / "main/audio/both.ogg") << "main";
  std::ofstream(_temp / "made/audio/both.ogg") << "made";
  std::ofstream(_temp / "made/audio/made.ogg") << "made";
  AssetFolder::SetPath((_temp / "main").string());
  AssetFolder::SetGeneratedPath((_temp / "made").string());
  struct Case {
    const char* relative;
    std::filesystem::path expected;
  };
  // The chosen folder is tried first, then the generated one. A file found in neither still gets a
  // path, in the chosen folder, so a result from Resolve does not mean that the file exists.
  const Case cases[] = {
      {"audio/both.ogg", _temp / "main/audio/both.ogg"},  // the chosen folder wins
      {"audio/made.ogg", _temp / "made/audio/made.ogg"},
      {"audio/none.ogg", _temp / "main/audio/none.ogg"},  // named where it was expected
  };
  for (const Case& c : cases) EXPECT_EQ(AssetFolder::Resolve(c.relative), c.expected.string()) << c.relative;
  // The fixture does not reset the generated folder, so it is done here; otherwise later tests
  // would look in a deleted folder. The loop uses EXPECT, which lets a failing case still reach
  // this line.
  AssetFolder::SetGeneratedPath("");
  EXPECT_EQ(AssetFolder::GeneratedPath(), CHROMA_GENERATED_ASSET_DIR);
}
