// The balance simulator run twice on the same seed: the bot's songs, strikes and
// the sessions' events must come out the same, or its figures (and any seeded
// run of the game headless) would move between runs of the same data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int LineCount(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

struct Journal {
  std::string songs, strikes, events;
};

#ifdef CHROMA_BALANCE_PROGRAM
// A short day of 3-minute sessions (the shop, the videos and continue offers
// the player rolls for), then two trial songs per difficulty, Hard among them.
Journal Simulate(const fs::path& out) {
  const fs::path err = out.string() + ".err";
  const std::string command = "'" CHROMA_BALANCE_PROGRAM "' --out '" + out.string() +
                              "' --profile typical --days 1 --session-minutes 3 --trials 2 --seed 3 2> '" +
                              err.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << ReadAll(err);
  return {ReadAll(out / "typical_songs.csv"), ReadAll(out / "typical_strikes.csv"),
          ReadAll(out / "typical_events.csv")};
}
#endif

TEST(SeededBalanceRunTest, TheSameSeedPlaysTheSameSongs) {
#ifndef CHROMA_BALANCE_PROGRAM
  GTEST_SKIP() << "this build has no balance simulator";
#else
  testsupport::TempFolder folder;
  const Journal first = Simulate(folder / "first");
  const Journal second = Simulate(folder / "second");
  ASSERT_GE(LineCount(first.songs), 1 + 3 * 2) << "a header and every trial song: " << first.songs;
  EXPECT_GT(LineCount(first.strikes), 1) << "the songs ended on strikes";
  EXPECT_EQ(first.songs, second.songs);
  EXPECT_EQ(first.strikes, second.strikes);
  EXPECT_EQ(first.events, second.events);
#endif
}

}  // namespace
