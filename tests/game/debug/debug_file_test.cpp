// DebugFile: the line format, the rolling rule (including a file above the
// limit), disabling, and a file that cannot be made.
#include "game/debug/debug_file.h"

#include <gtest/gtest.h>

#include "tests/game/debug/debug_fixture.h"

namespace {

using game::DebugFile;

TEST_F(DebugLogTest, EachLevelHasItsPrefixAndAnUnknownLevelWritesAnEmptyLine) {
  auto& file = engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  file.Log("plain", DebugFile::LogType::Log);
  file.Log("careful", DebugFile::LogType::LogWarning);
  file.Log("broken", DebugFile::LogType::LogError);
  file.Log("thrown", DebugFile::LogType::LogException);
  file.Log("lost", static_cast<DebugFile::LogType>(7));
  EXPECT_EQ(FileLines(), (std::vector<std::string>{Line("Log", "plain"), Line("LogWarning", "careful"),
                                                    Line("LogError", "broken"), Line("LogException", "thrown"), ""}));
  auto text = engine::TextFile::Read(LogFile());
  ASSERT_TRUE(text.Ok());
  EXPECT_EQ(text.Value().back(), '\n');
}

TEST_F(DebugLogTest, TheFileRollsAtTheLimitKeepingPositionsOneToTheLimit) {
  struct Case {
    int linesBefore;
    int maxMessages;
    int firstKept;  // the old lines kept are "old firstKept" .. "old lastKept"
    int lastKept;
  };
  const Case cases[] = {
      {0, 15, 0, -1},   // empty: just the new line
      {14, 15, 0, 13},  // below the limit: appended
      {15, 15, 1, 14},  // at the limit: the oldest goes, 15 lines stay
      {20, 15, 1, 15},  // above it: positions 1 to 15 and the new one, 16 lines
      {16, 15, 1, 15},  // and it stays one above from then on
      {3, 1, 1, 1},
      {2, 0, 1, 0},     // a limit of 0 keeps only the new line
  };
  auto& file = engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.linesBefore << " lines, limit " << c.maxMessages);
    PlantLines(c.linesBefore);
    file.SetMaxMessages(c.maxMessages);
    file.Log("new", DebugFile::LogType::LogWarning);
    std::vector<std::string> expected;
    for (int i = c.firstKept; i <= c.lastKept; ++i) expected.push_back(fmt::format("old {}", i));
    expected.push_back(Line("LogWarning", "new"));
    EXPECT_EQ(FileLines(), expected);
  }
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"Debug.dat"}) << "no temporaries left";
}

TEST_F(DebugLogTest, ALongRunKeepsTheNewestFifteen) {
  auto& file = engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  for (int i = 0; i < 40; ++i) file.Log(fmt::format("message {}", i), DebugFile::LogType::Log);
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines.front(), Line("Log", "message 25"));
  EXPECT_EQ(lines.back(), Line("Log", "message 39"));
}

TEST_F(DebugLogTest, WindowsLineBreaksAreReadAndTheRewriteUsesLineFeeds) {
  PlantLines(15, "\r\n");
  auto& file = engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  file.Log("new", DebugFile::LogType::Log);
  auto text = engine::TextFile::Read(LogFile());
  ASSERT_TRUE(text.Ok());
  EXPECT_EQ(text.Value().find('\r'), std::string::npos);
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines.front(), "old 1");
}

TEST_F(DebugLogTest, ADisabledFileWritesNothing) {
  auto& file = engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  file.SetEnabled(false);
  file.Log("hidden", DebugFile::LogType::LogError);
  EXPECT_FALSE(engine::TextFile::Exists(LogFile()));
  file.SetEnabled(true);
  file.Log("shown", DebugFile::LogType::LogError);
  EXPECT_EQ(FileLines(), std::vector<std::string>{Line("LogError", "shown")});
}

TEST_F(DebugLogTest, AFileThatCannotBeMadeIsReportedToTheEngineLog) {
  std::filesystem::create_directories(LogFile() / "in-the-way");
  auto& file = engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  file.Log("nowhere", DebugFile::LogType::Log);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].message, "DebugFile - File does not exist!");
  EXPECT_EQ(log_[0].type, engine::LogType::Error);
}

}  // namespace
