// The data folder's songs/ as the player fills it: which files become songs,
// their titles and difficulties, and every kind of file that is left out with
// one line saying why.
#include "game/progression/user_song_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_file_writer.h"
#include "tests/support/temp_folder.h"

namespace {

using game::UserSongFolder;
using Difficulty = UserSongFolder::Difficulty;

// A tenth of a second of a quiet tone, mono.
std::vector<float> Tone() {
  // WriteSong writes these samples at 44100 per second, so 4410 of them last 4410 / 44100 = 0.1 s.
  // The clip length check in the folder test depends on that, so count and rate must change
  // together.
  std::vector<float> samples(4410);
  // A square wave with a period of 50 samples: 25 high, 25 low, which at 44100 samples per second
  // is 882 Hz.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i % 50 < 25) ? 0.2f : -0.2f;
  return samples;
}

// Write returns an empty text on success. A failed ASSERT here leaves only this helper, not the
// calling test, which then runs on without the file.
void WriteSong(const std::filesystem::path& path, const std::string& title = {}) {
  ASSERT_EQ(engine::AudioFileWriter::Write(path, Tone(), 1, 44100, title), "") << path;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the
// selection.
std::vector<std::string> FileNames(const game::UserSongList& list) {
  std::vector<std::string> names;
  for (const game::UserSong& song : list.Songs) names.push_back(song.FileName);
  return names;
}

TEST(UserSongFolderTest, TheFileNameEndingGivesTheDifficultyAndLeavesTheTitle) {
  struct Case {
    const char* stem;
    std::optional<Difficulty> difficulty;
    const char* title;
  };
  // An ending counts in parentheses or after a hyphen, in either letter case, and trailing spaces
  // do not hide it. The bare word, a longer word that starts with it, or a marker in the middle
  // gives no difficulty and stays in the title.
  const Case cases[] = {
      {"Night Drive (Hard)", Difficulty::Hard, "Night Drive"},
      {"night drive (hard)", Difficulty::Hard, "night drive"},
      {"Slow Waltz (Easy) ", Difficulty::Easy, "Slow Waltz"},
      {"Groove-medium", Difficulty::Medium, "Groove"},
      {"Groove-HARD", Difficulty::Hard, "Groove"},
      {"Hardcore", std::nullopt, "Hardcore"},
      {"Hard", std::nullopt, "Hard"},
      {"(Hard)", Difficulty::Hard, "(Hard)"},  // nothing else: the ending is the title
      {"Easy (Hard) Song", std::nullopt, "Easy (Hard) Song"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    EXPECT_EQ(UserSongFolder::DifficultyInName(c.stem), c.difficulty);
    // The tag is passed empty so that the title has to come from the stem.
    EXPECT_EQ(UserSongFolder::TitleOf(c.stem, ""), c.title);
  }
}

TEST(UserSongFolderTest, ATitleTagWinsAndEveryTitleIsPlainShortText) {
  EXPECT_EQ(UserSongFolder::TitleOf("track01 (Hard)", "Real Title"), "Real Title");
  EXPECT_EQ(UserSongFolder::TitleOf("track01", "   "), "track01") << "an empty tag is no title";
  // Tab and line break each become one space, so the text stays on a single line.
  EXPECT_EQ(UserSongFolder::PlainText("a\tb\nc", 40), "a b c");
  EXPECT_EQ(UserSongFolder::PlainText("caf\xC3\xA9", 40), "caf\xC3\xA9");
  // The literal is split because a hex escape takes every hex digit that follows: in one piece,
  // the "b" of "byte" would join \xFF. The stray byte comes back as U+FFFD, the three bytes EF BF
  // BD.
  EXPECT_EQ(UserSongFolder::PlainText("bad\xFF"
                                      "byte",
                                      40),
            "bad\xEF\xBF\xBD"
            "byte");
  EXPECT_EQ(UserSongFolder::PlainText("\xC0\xAF", 40), "\xEF\xBF\xBD\xEF\xBF\xBD") << "an overlong '/' is no '/'";
  EXPECT_EQ(UserSongFolder::PlainText("abcdef", 3), "abc\xE2\x80\xA6");
  // Four characters of two bytes each: a limit of 3 keeps six bytes and then adds the ellipsis,
  // which is not counted in the limit.
  EXPECT_EQ(UserSongFolder::PlainText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 3), "\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x80\xA6")
      << "the cut counts characters, never splits one";
  EXPECT_TRUE(UserSongFolder::IsPrintableUtf8("My Song (Hard).ogg"));
  EXPECT_FALSE(UserSongFolder::IsPrintableUtf8("line\nbreak.ogg"));
  // In UTF-8, E9 opens a three-byte sequence, but a plain "." follows, so the name is not valid
  // text.
  EXPECT_FALSE(UserSongFolder::IsPrintableUtf8("latin1 \xE9.ogg"));
}

TEST(UserSongFolderTest, OnlyTheThreeKindsOfFileCount) {
  for (const char* name : {"a.ogg", "a.OGG", "a.flac", "a.Wav"}) EXPECT_TRUE(UserSongFolder::HasSongExtension(name));
  // ".ogg" has nothing before its ending and "wav" has no dot, so neither counts as a song name.
  for (const char* name : {"a.mp3", "a.ogg.txt", ".ogg", "wav", "a.ogga"})
    EXPECT_FALSE(UserSongFolder::HasSongExtension(name)) << name;
}

TEST(UserSongFolderTest, AMissingFolderGivesNoSongsAndNoProblem) {
  testsupport::TempFolder folder;
  // TempFolder makes only the outer folder; "songs" is not created here.
  const game::UserSongList list = UserSongFolder::Read(folder / "songs", Difficulty::Medium, 38);
  EXPECT_TRUE(list.Songs.empty());
  EXPECT_TRUE(list.Problems.empty());
}

TEST(UserSongFolderTest, EachFormatReadsWithItsTagOrNameAndTheRestIsLeftOutWithOneLineEach) {
  testsupport::TempFolder folder;
  const std::filesystem::path songs = folder / "songs";
  std::filesystem::create_directory(songs);
  WriteSong(songs / "b tagged.ogg", "Sunset Boulevard");
  WriteSong(songs / "a first (Hard).flac");
  WriteSong(songs / "c plain.wav");
  std::ofstream(songs / "broken.ogg") << "this is not a sound file";
  // The temporary stream creates the file and closes it at the end of the statement, leaving zero
  // bytes.
  std::ofstream(songs / "empty.wav");
  std::ofstream(songs / "notes.txt") << "not a song, and not a problem";
  std::filesystem::create_directory(songs / "folder.ogg");
  std::filesystem::create_directory(songs / "inner");
  WriteSong(songs / "inner" / "nested.ogg");
  WriteSong(folder / "outside.ogg");
  // The link's target is a valid song, so it is left out for being a link and not for its content.
  std::filesystem::create_symlink(folder / "outside.ogg", songs / "link.ogg");

  const game::UserSongList list = UserSongFolder::Read(songs, Difficulty::Easy, 38);
  // The files were written in another order, so this also proves that songs come sorted by file
  // name.
  EXPECT_EQ(FileNames(list), (std::vector<std::string>{"a first (Hard).flac", "b tagged.ogg", "c plain.wav"}));
  ASSERT_EQ(list.Songs.size(), 3u);
  EXPECT_EQ(list.Songs[0].Title, "a first");
  EXPECT_EQ(list.Songs[0].Difficulty, Difficulty::Hard);
  EXPECT_EQ(list.Songs[1].Title, "Sunset Boulevard");
  EXPECT_EQ(list.Songs[1].Difficulty, Difficulty::Easy) << "the fallback";
  EXPECT_EQ(list.Songs[2].Title, "c plain");
  for (const game::UserSong& song : list.Songs) {
    ASSERT_NE(song.Clip, nullptr);
    EXPECT_TRUE(song.Clip->IsStreaming()) << song.FileName << " is read as it plays, not decoded whole";
    EXPECT_NEAR(song.Clip->Length(), 0.1, 1e-3);
  }

  // Stops the test before the loop below indexes past the end. "notes.txt" and the folder "inner"
  // add no line, and "nested.ogg" shows that subfolders are not searched.
  ASSERT_EQ(list.Problems.size(), 4u) << ::testing::PrintToString(list.Problems);
  const char* leftOut[] = {"broken.ogg", "empty.wav", "folder.ogg", "link.ogg"};
  for (std::size_t i = 0; i < std::size(leftOut); ++i)
    EXPECT_NE(list.Problems[i].find(std::string("'") + leftOut[i] + "'"), std::string::npos) << list.Problems[i];
}

TEST(UserSongFolderTest, SongsBeyondTheShopsRoomAndOverlongNamesAreLeftOut) {
  testsupport::TempFolder folder;
  const std::filesystem::path songs = folder / "songs";
  std::filesystem::create_directory(songs);
  for (const char* name : {"1.wav", "2.wav", "3.wav"}) WriteSong(songs / name);
  // The four bytes of ".wav" take the whole name past kMaxNameBytes.
  const std::string longName = std::string(UserSongFolder::kMaxNameBytes, 'x') + ".wav";
  WriteSong(songs / longName);

  // With room for 2, "3.wav" is the first song in sorted order to find no place.
  const game::UserSongList list = UserSongFolder::Read(songs, Difficulty::Medium, 2);
  EXPECT_EQ(FileNames(list), (std::vector<std::string>{"1.wav", "2.wav"}));
  ASSERT_EQ(list.Problems.size(), 2u) << ::testing::PrintToString(list.Problems);
  EXPECT_NE(list.Problems[0].find("'3.wav'"), std::string::npos) << list.Problems[0];
  EXPECT_NE(list.Problems[0].find("room for 2"), std::string::npos) << list.Problems[0];
  EXPECT_NE(list.Problems[1].find("longer than"), std::string::npos) << list.Problems[1];
}

}  // namespace
