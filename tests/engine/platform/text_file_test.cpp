// Whole-file reads, writes and appends, and the line splitting both log
// readers and writers rely on.
#include "engine/platform/text_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

using engine::TextFile;

TEST(TextFileTest, WriteAppendAndReadBackBytesAsTheyAre) {
  testsupport::TempFolder folder;
  const auto path = folder / "notes.txt";
  EXPECT_FALSE(TextFile::Exists(path));
  // The two escaped bytes are one accented letter in UTF-8, and the break is a carriage return
  // with a line feed. Reading back the same bytes shows that neither the encoding nor the line
  // breaks are translated.
  ASSERT_TRUE(TextFile::Write(path, "caf\xC3\xA9\r\n").Ok());
  ASSERT_TRUE(TextFile::Append(path, "second\n").Ok());
  auto text = TextFile::Read(path);
  ASSERT_TRUE(text.Ok()) << text.Error();
  EXPECT_EQ(text.Value(), "caf\xC3\xA9\r\nsecond\n");

  // Finding the file already there counts as success, so callers need not check first.
  ASSERT_TRUE(TextFile::CreateIfMissing(path).Ok());
  EXPECT_EQ(TextFile::Read(path).Value(), "caf\xC3\xA9\r\nsecond\n") << "an existing file must be left alone";
  const auto fresh = folder / "fresh.txt";
  ASSERT_TRUE(TextFile::CreateIfMissing(fresh).Ok());
  EXPECT_TRUE(TextFile::Exists(fresh));
  EXPECT_EQ(TextFile::Read(fresh).Value(), "");
}

TEST(TextFileTest, FailuresSayWhichFileAndWhy) {
  testsupport::TempFolder folder;
  auto missing = TextFile::Read(folder / "absent.txt");
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.Error().find("absent.txt"), std::string::npos) << missing.Error();
  // This is the system's own wording for a missing file, so the reason comes from the failed call.
  EXPECT_NE(missing.Error().find("No such file"), std::string::npos) << missing.Error();

  EXPECT_FALSE(TextFile::Exists(folder.Path())) << "a folder is not a text file";
  EXPECT_FALSE(TextFile::Read(folder.Path()).Ok());

  ASSERT_TRUE(TextFile::Write(folder / "big.txt", std::string(1000, 'x')).Ok());
  // The limit is inclusive: 1000 bytes are refused at 999 and read at 1000. A file over the limit
  // is an error and is not cut short; ReadTail is the call that returns a part.
  auto tooBig = TextFile::Read(folder / "big.txt", 999);
  ASSERT_FALSE(tooBig.Ok());
  EXPECT_NE(tooBig.Error().find("999"), std::string::npos) << tooBig.Error();
  EXPECT_EQ(TextFile::Read(folder / "big.txt", 1000).Value().size(), 1000u);
}

TEST(TextFileTest, TheTailIsTheNewestPartOfAFileOfAnyLength) {
  testsupport::TempFolder folder;
  const auto path = folder / "log.txt";
  struct Case {
    std::string text;
    std::size_t maxBytes;
    std::string tail;
    bool cut;
  };
  // The flag says whether anything before the tail was left out. Six bytes with a limit of 6 are
  // whole, with 5 they give "bcdef" and a cut. A limit of 0 cuts a file that has text, while an
  // empty file is never cut.
  const Case cases[] = {
      {"", 4, "", false},
      {"abcdef", 10, "abcdef", false},
      {"abcdef", 6, "abcdef", false},
      {"abcdef", 5, "bcdef", true},
      {"abcdef", 1, "f", true},
      {"abcdef", 0, "", true},
      {std::string(100000, 'a') + "end", 3, "end", true},
  };
  for (const Case& c : cases) {
    // Sizes are shown instead of the text, as the last case is 100003 bytes long.
    SCOPED_TRACE(testing::Message() << c.text.size() << " bytes, at most " << c.maxBytes);
    ASSERT_TRUE(TextFile::Write(path, c.text).Ok());
    auto tail = TextFile::ReadTail(path, c.maxBytes);
    ASSERT_TRUE(tail.Ok()) << tail.Error();
    EXPECT_EQ(tail.Value().text, c.tail);
    EXPECT_EQ(tail.Value().cut, c.cut);
  }
  auto missing = TextFile::ReadTail(folder / "absent.txt", 10);
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.Error().find("absent.txt"), std::string::npos) << missing.Error();
}

TEST(TextFileTest, SplitLinesAcceptsBothLineBreaks) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // A break ends a line and does not start another, so "one\n" is one line and an empty text has
  // none. Breaks with nothing before them still give empty lines. A carriage return is dropped
  // only right before a line feed; alone, it stays in the line.
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\n", {"one"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},
      {"\n\nthree\n", {"", "", "three"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"keeps\rlone returns\n", {"keeps\rlone returns"}},
  };
  for (const Case& c : cases) EXPECT_EQ(TextFile::SplitLines(c.text), c.lines) << '"' << c.text << '"';
}

TEST(TextFileTest, TrimmedDropsBlanksAtBothEndsOnly) {
  // Between them, these cases cover space, tab, carriage return, line feed, vertical tab and form
  // feed.
  EXPECT_EQ(TextFile::Trimmed(" \t model 7\r\n"), "model 7");
  EXPECT_EQ(TextFile::Trimmed("\v\f \n"), "");
  EXPECT_EQ(TextFile::Trimmed(""), "");
  EXPECT_EQ(TextFile::Trimmed("a  b"), "a  b");
}

// A facts file that is missing, a folder or too big is no answer, never an error.
TEST(TextFileTest, ReadIfPresentAnswersOnlyForAReadableFile) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(TextFile::Write(folder / "model", "Pocket 3\n").Ok());
  // The final line break is kept, so a caller that wants the bare value has to trim it.
  EXPECT_EQ(TextFile::ReadIfPresent(folder / "model"), "Pocket 3\n");
  EXPECT_EQ(TextFile::ReadIfPresent(folder / "absent"), std::nullopt);
  EXPECT_EQ(TextFile::ReadIfPresent(folder.Path()), std::nullopt);
  // The text is 9 bytes, over the limit of 4, and gives no value rather than its first part.
  EXPECT_EQ(TextFile::ReadIfPresent(folder / "model", 4), std::nullopt);
}

}  // namespace
