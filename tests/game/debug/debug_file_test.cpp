// DebugFile: the line format, the rolling rule (including a file above the
// limit), disabling, a file that cannot be made, messages and files larger than
// the cap, leftovers of a killed writer, and lines on the disk at pause and quit.
#include "game/debug/debug_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>
#include <thread>

#include "engine/platform/background_file_writer.h"
#include "engine/platform/data_folder_lock.h"
#include "game/debug/debug_file_lines.h"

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
  EXPECT_EQ(FileText().back(), '\n');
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
      {2, -3, 1, 0},    // and so does a negative one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.linesBefore << " lines, limit " << c.maxMessages);
    PlantLines(c.linesBefore);
    NewEngine();  // the file is read once a run, at its first line
    auto& file = engine::GameObject::Create("Debug").AddComponent<DebugFile>();
    file.SetMaxMessages(c.maxMessages);
    file.Log("new", DebugFile::LogType::LogWarning);
    std::vector<std::string> expected;
    for (int i = c.firstKept; i <= c.lastKept; ++i) expected.push_back(fmt::format("old {}", i));
    expected.push_back(Line("LogWarning", "new"));
    EXPECT_EQ(FileLines(), expected);
  }
  EXPECT_EQ(_folder.Entries(), (std::vector<std::string>{"ChromaCatch.lock", "Debug.dat"})) << "no temporaries left";
}

TEST_F(DebugLogTest, ALongRunKeepsTheNewestFifteen) {
  auto& file = engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  for (int i = 0; i < 40; ++i) file.Log(fmt::format("message {}", i), DebugFile::LogType::Log);
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines.front(), Line("Log", "message 25"));
  EXPECT_EQ(lines.back(), Line("Log", "message 39"));

  // The next run goes on from the file.
  NewEngine();
  engine::GameObject::Create("Debug").AddComponent<DebugFile>().Log("next run", DebugFile::LogType::Log);
  const auto next = FileLines();
  ASSERT_EQ(next.size(), 15u);
  EXPECT_EQ(next.front(), Line("Log", "message 26"));
  EXPECT_EQ(next.back(), Line("Log", "next run"));
}

TEST_F(DebugLogTest, WindowsLineBreaksAreReadAndTheRewriteUsesLineFeeds) {
  PlantLines(15, "\r\n");
  auto& file = engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  file.Log("new", DebugFile::LogType::Log);
  EXPECT_EQ(FileText().find('\r'), std::string::npos);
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
  ASSERT_EQ(_log.size(), 1u);
  EXPECT_EQ(_log[0].message, "DebugFile - File does not exist!");
  EXPECT_EQ(_log[0].type, engine::LogType::Error);
}

TEST_F(DebugLogTest, AMessageLargerThanTheCapIsCutAndLaterLinesStillLand) {
  const std::string huge(DebugFile::kMaxFileBytes + 1000, 'x');
  auto& file = engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  file.Log("before", DebugFile::LogType::Log);
  file.Log(huge, DebugFile::LogType::LogError);
  std::string text = FileText();
  EXPECT_EQ(text.size(), DebugFile::kMaxFileBytes) << "the huge line alone, cut to fill the cap";
  EXPECT_EQ(text.rfind(Line("LogError", "xxx"), 0), 0u);

  file.Log("after", DebugFile::LogType::Log);
  EXPECT_EQ(FileLines(), std::vector<std::string>{Line("Log", "after")}) << "the newest lines within the cap";

  file.Log(huge, DebugFile::LogType::LogError);
  NewEngine();
  engine::GameObject::Create("Debug").AddComponent<DebugFile>().Log("next run", DebugFile::LogType::Log);
  EXPECT_EQ(FileLines(), std::vector<std::string>{Line("Log", "next run")});
  EXPECT_TRUE(_log.empty()) << "nothing was refused";
}

// What an older run could leave: a file longer than the cap. The newest lines
// that fit are read; the line the cut went through is dropped.
TEST_F(DebugLogTest, AFileLargerThanTheCapIsReadFromItsNewestLines) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> expectedLines;
  };
  const std::string huge(DebugFile::kMaxFileBytes + 10, 'y');
  const Case cases[] = {
      {"a huge line among short ones", "old 0\n" + huge + "\nold 1\nold 2\n", {"old 1", "old 2", Line("Log", "new")}},
      {"one huge line", huge + "\n", {Line("Log", "new")}},
      {"one huge line with no line break", huge, {Line("Log", "new")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(engine::TextFile::Write(LogFile(), c.text).Ok());
    NewEngine();
    auto& file = engine::GameObject::Create("Debug").AddComponent<DebugFile>();
    file.Log("new", DebugFile::LogType::Log);
    EXPECT_EQ(FileLines(), c.expectedLines);
    EXPECT_TRUE(_log.empty());
  }
}

TEST(DebugFileLinesTest, ALineIsCutBetweenCharactersNotInsideOne) {
  struct Case {
    std::string_view text;
    std::size_t maxBytes;
    std::string_view expected;
  };
  const Case cases[] = {
      {"short", 10, "short"},
      {"exact", 5, "exact"},
      {"abcdef", 3, "abc"},
      {"h\xC3\xA9llo", 2, "h"},          // é is two bytes: not half of it
      {"h\xC3\xA9llo", 3, "h\xC3\xA9"},
      {"\xE2\x82\xAC uro", 2, ""},      // € is three
      {"\xF0\x9F\x8E\xB5 x", 3, ""},  // a note, four
      {"\xF0\x9F\x8E\xB5 x", 4, "\xF0\x9F\x8E\xB5"},
      {"\x80\x80\x80\x80\x80\x80", 5, "\x80\x80\x80\x80\x80"},  // not UTF-8: cut where asked
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::DebugFileLines::CutToFit(c.text, c.maxBytes), c.expected) << c.text << " to " << c.maxBytes;
  }
}

TEST_F(DebugLogTest, TemporariesLeftByAKilledWriterAreRemovedAtStart) {
  PlantLines(3);
  for (const char* name : {".Debug.dat.tmp-Ab12Cd", ".Debug.dat.tmp-zz99ZZ"}) {
    ASSERT_TRUE(engine::TextFile::Write(_folder / name, "old 0\nold").Ok());
  }
  ASSERT_TRUE(engine::TextFile::Write(_folder / "notes.txt", "not ours").Ok());
  engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  EXPECT_EQ(_folder.Entries(), (std::vector<std::string>{"ChromaCatch.lock", "Debug.dat", "notes.txt"}));
  EXPECT_EQ(FileLines().size(), 3u);
}

TEST_F(DebugLogTest, ASecondCopyOfTheGameLeavesTheTemporariesOfTheFirstAlone) {
  PlantLines(3);
  const auto temporary = _folder / ".Debug.dat.tmp-Ab12Cd";
  ASSERT_TRUE(engine::TextFile::Write(temporary, "old 0\nold").Ok());
  auto first = engine::DataFolderLock::Acquire(_folder.Path());  // the first copy, writing its log
  ASSERT_TRUE(first.Ok() && first.Value().Owned());
  engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  EXPECT_TRUE(std::filesystem::exists(temporary));
}

// The writer made slow: without the flush at pause and quit the file would not
// have the lines yet when those calls return.
TEST_F(DebugLogTest, PauseAndQuitPutEveryLineInTheFileBeforeTheyReturn) {
  auto& writer = engine::Engine::Current().Service<engine::BackgroundFileWriter>();
  writer.SetBeforeWriteHook([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
  auto& file = engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  auto fileLinesNow = [&] {
    auto text = engine::TextFile::Read(LogFile());
    return text.Ok() ? engine::TextFile::SplitLines(text.Value()) : std::vector<std::string>{};
  };

  file.Log("before the pause", DebugFile::LogType::Log);
  engine::Engine::Current().SetApplicationPaused(true);
  EXPECT_EQ(fileLinesNow(), std::vector<std::string>{Line("Log", "before the pause")});

  engine::Engine::Current().SetApplicationPaused(false);
  file.Log("before quitting", DebugFile::LogType::Log);
  engine::Engine::Current().Shutdown();
  EXPECT_EQ(fileLinesNow(), (std::vector<std::string>{Line("Log", "before the pause"), Line("Log", "before quitting")}));
  writer.SetBeforeWriteHook({});
}

}  // namespace
