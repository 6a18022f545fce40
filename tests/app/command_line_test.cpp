#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/command_line.h"
#include "tests/support/temp_folder.h"

using app::ParseCommandLine;

TEST(CommandLineTest, ReadsEveryOption) {
  auto r = ParseCommandLine({"--headless", "--frames", "120", "--seed", "42", "--data-dir", "/tmp/x",
                             "--platform", "ios", "--editor", "--build-type", "qa", "--screenshot", "s.png",
                             "--realtime", "--settings", "conf.json"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.platform, std::optional<std::string>("ios"));
  EXPECT_TRUE(r.options.editor);
  EXPECT_EQ(r.options.buildType, std::optional<std::string>("qa"));
  EXPECT_EQ(r.options.screenshotPath, "s.png");
  EXPECT_TRUE(r.options.realTime);
  EXPECT_EQ(r.options.settingsPath, "conf.json");
}

TEST(CommandLineTest, RejectsBadInputWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"--frames"}, "--frames"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "12x"}, "--frames"},
      {{"--seed", "-1"}, "--seed"},
      {{"--platform", "windows"}, "--platform"},
      {{"--build-type", "release"}, "--build-type"},
      {{"--data-dir"}, "--data-dir"},
      {{"--bogus"}, "--bogus"},
      {{"--headless", "--script"}, "--script"},
      {{"--script", "run.txt"}, "add --headless"},
      {{"--no-render"}, "add --headless"},
      {{"--headless", "--no-render", "--screenshot", "a.png"}, "drop --no-render"},
      {{"--editor-action"}, "--editor-action"},
      {{"--editor-action", ""}, "--editor-action"},
      // A window keeps running until closed, so a screenshot of "the last frame" needs a last frame.
      {{"--screenshot", "shot.png"}, "--frames"},
      {{"--headless", "--screenshot", "shot.jpg"}, ".png"},
      {{"--frames", "3", "--screenshot", "shot"}, ".png"},
      {{"--editor-action", "write-readme", "--frames", "3", "--screenshot", "shot.png"}, "--editor-action"},
  };
  for (const Case& c : cases) {
    auto r = ParseCommandLine(c.args);
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << " gave '" << r.error << "'";
  }
}

TEST(CommandLineTest, ReadsTheScriptedRunOptions) {
  auto r = ParseCommandLine({"--headless", "--script", "-", "--no-render", "--trace"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.scriptPath, "-");
  EXPECT_TRUE(r.options.noRender);
  EXPECT_TRUE(r.options.trace);
}

TEST(CommandLineTest, DefaultsWithNoArguments) {
  auto r = ParseCommandLine({});
  EXPECT_EQ(r.error, "");
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(r.options.platform) << "not given: the settings decide";
  EXPECT_FALSE(r.options.buildType);
}

TEST(CommandLineTest, ScreenshotsNeedAnEndInHeadlessRunsOrWithFrames) {
  const std::vector<std::vector<std::string>> accepted = {
      {"--headless", "--screenshot", "shot.png"},
      {"--frames", "30", "--screenshot", "shot.png"},
      {"--frames", "30", "--screenshot", "SHOT.PNG"},
  };
  for (const auto& args : accepted) EXPECT_EQ(ParseCommandLine(args).error, "") << args.back();
}

TEST(CommandLineTest, ReadsTheEditorAction) {
  auto r = ParseCommandLine({"--editor-action", "write-readme"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.editorAction, "write-readme");
}

TEST(CommandLineTest, SettingsMustNameAnExistingFile) {
  testsupport::TempFolder folder;
  const std::filesystem::path file = folder / "settings.json";
  std::ofstream(file) << "{}";
  std::filesystem::create_directory(folder / "settings-folder");
  struct Case {
    std::string path;
    const char* mentions;  // nullptr: accepted
  };
  const Case cases[] = {
      {"", nullptr},
      {file.string(), nullptr},
      {(folder / "missing.json").string(), "no file"},
      {(folder / "settings-folder").string(), "folder"},
      {"/dev/null", "not a regular file"},
  };
  for (const Case& c : cases) {
    app::Options options;
    options.settingsPath = c.path;
    std::string error = app::CheckNamedFiles(options);
    if (c.mentions == nullptr) {
      EXPECT_EQ(error, "") << c.path;
    } else {
      EXPECT_NE(error.find(c.mentions), std::string::npos) << c.path << " gave '" << error << "'";
      EXPECT_NE(error.find(c.path), std::string::npos) << "the message names the path: " << error;
    }
  }
}
