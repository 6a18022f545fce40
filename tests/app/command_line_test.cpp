#include <gtest/gtest.h>

#include "app/command_line.h"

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
