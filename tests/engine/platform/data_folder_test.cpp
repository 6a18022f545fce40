// The data folder: the platform's per-user folder under XDG_DATA_HOME, or the
// --data-dir override, created on demand.
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/support/temp_folder.h"

namespace {

using engine::DataFolder;

TEST(DataFolderTest, TheOverrideIsCreatedAndUsedForFiles) {
  testsupport::TempFolder temp;
  // Neither level is there yet, so Path() has to create the parent as well as the folder itself.
  const auto wanted = temp / "nested" / "data";
  DataFolder::SetOverride(wanted);
  EXPECT_TRUE(DataFolder::Overridden());
  auto folder = DataFolder::Path();
  ASSERT_TRUE(folder.Ok()) << folder.Error();
  EXPECT_EQ(folder.Value(), wanted);
  EXPECT_TRUE(std::filesystem::is_directory(wanted));
  EXPECT_EQ(DataFolder::File("GameData.dat").Value(), wanted / "GameData.dat");
  // The override is shared by the whole process. An empty path clears it, and without this the
  // later tests would inherit the folder.
  DataFolder::SetOverride({});
  EXPECT_FALSE(DataFolder::Overridden());
}

TEST(DataFolderTest, AnOverrideThatCannotBeAFolderFailsClearly) {
  testsupport::TempFolder temp;
  const auto file = temp / "plain-file";
  { std::FILE* f = std::fopen(file.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
  // Nothing can be created below a plain file, whatever rights the test runs with, so the failure
  // does not depend on the user.
  DataFolder::SetOverride(file / "data");
  auto folder = DataFolder::Path();
  ASSERT_FALSE(folder.Ok());
  EXPECT_NE(folder.Error().find("plain-file"), std::string::npos) << folder.Error();
  // File() needs the folder first, so its failure comes through here too.
  EXPECT_FALSE(DataFolder::File("GameData.dat").Ok());
  DataFolder::SetOverride({});
}

TEST(DataFolderTest, WithoutOverrideItIsThePerUserFolderUnderXdgDataHome) {
  testsupport::TempFolder temp;
  ::setenv("XDG_DATA_HOME", temp.Path().c_str(), 1);
  // Counts on no override being set, which is why the tests above clear theirs.
  auto folder = DataFolder::Path();
  ASSERT_TRUE(folder.Ok()) << folder.Error();
  // Both sides are made canonical, so a symbolic link on the way to the temporary folder does not
  // fail the comparison.
  EXPECT_EQ(std::filesystem::weakly_canonical(folder.Value()),
            std::filesystem::weakly_canonical(temp / "Velmora" / "ChromaCatch"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Value()));
}

TEST(DataFolderTest, TheXdgRulesNeverStartAtTheRoot) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* folder;  // nullptr: an error
  };
  // An absolute XDG_DATA_HOME wins; otherwise an absolute HOME gets .local/share added; otherwise
  // there is no folder. With both empty, plain joining would give /.local/share at the root, so
  // that case must be an error, and so must the relative "home/ann".
  const Case cases[] = {
      {"/data/x", "/home/ann", "/data/x/Velmora/ChromaCatch"},
      {nullptr, "/home/ann", "/home/ann/.local/share/Velmora/ChromaCatch"},
      {"", "/home/ann", "/home/ann/.local/share/Velmora/ChromaCatch"},               // empty means unset
      {"relative/data", "/home/ann", "/home/ann/.local/share/Velmora/ChromaCatch"},  // relative: ignored
      {"", "", nullptr},
      {nullptr, nullptr, nullptr},
      {"", "home/ann", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
    // Both values go in as arguments, so the cases run without changing the environment of the
    // process.
    auto folder = DataFolder::XdgFolder(c.xdgDataHome, c.home);
    if (c.folder == nullptr) {
      ASSERT_FALSE(folder.Ok()) << folder.Value();
      // The error has to name the option that gets the user out of it.
      EXPECT_NE(folder.Error().find("--data-dir"), std::string::npos) << folder.Error();
    } else {
      ASSERT_TRUE(folder.Ok()) << folder.Error();
      EXPECT_EQ(folder.Value(), std::filesystem::path(c.folder));
    }
  }
}

}  // namespace
