#include <gtest/gtest.h>

#include "app/command_line.h"

using app::ParseCommandLine;

TEST(CommandLineTest, ReadsEveryOption) {
  auto r = ParseCommandLine({"--headless", "--frames", "120", "--seed", "42", "--data-dir", "/tmp/x",
                             "--platform", "ios", "--editor", "--build-type", "qa", "--screenshot", "s.png",
                             "--realtime", "--settings", "conf.json"});
  ASSERT_TRUE(r.Ok()) << r.Error();
  EXPECT_TRUE(r.Value().headless);
  EXPECT_EQ(r.Value().frames, 120);
  EXPECT_EQ(r.Value().seed, 42u);
  EXPECT_EQ(r.Value().dataDir, "/tmp/x");
  EXPECT_EQ(r.Value().platform, std::optional<std::string>("ios"));
  EXPECT_TRUE(r.Value().editor);
  EXPECT_EQ(r.Value().buildType, std::optional<std::string>("qa"));
  EXPECT_EQ(r.Value().screenshotPath, "s.png");
  EXPECT_TRUE(r.Value().realTime);
  EXPECT_EQ(r.Value().settingsPath, "conf.json");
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
  };
  for (const Case& c : cases) {
    auto r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.Ok()) << c.args[0];
    EXPECT_NE(r.Error().find(c.mentions), std::string::npos) << c.args[0] << " gave '" << r.Error() << "'";
  }
}

TEST(CommandLineTest, DefaultsWithNoArguments) {
  auto r = ParseCommandLine({});
  ASSERT_TRUE(r.Ok()) << r.Error();
  EXPECT_FALSE(r.Value().headless);
  EXPECT_FALSE(r.Value().platform) << "not given: the settings decide";
  EXPECT_FALSE(r.Value().buildType);
}
