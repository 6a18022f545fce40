// Songs of the player's own, through the real program: files dropped into the
// data folder's songs/ are in the shop at the next start with the name, price
// and difficulty the file and the settings give; one is previewed, bought and
// played, and counts for the missions; a broken file is listed nowhere and
// named once in the log; taking a file away hands its purchase to no other song;
// the options screen's choice of their difficulty is kept in the settings file.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_file_writer.h"
#include "tests/scenario/in_game_run_fixture.h"
#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"

namespace {

using nlohmann::json;
using playerscript::kAtMenu;

// Twelve swipes to the left: from the first card to the first song of the player's.
std::string ToTheFirstOwnSong() {
  std::string swipes;
  for (int i = 0; i < 12; ++i) swipes += "drag 900 960 300 960 0.2\nwait 0.6\n";
  return swipes;
}

class UserSongRunTest : public InGameRunTest {
 protected:
  std::filesystem::path Songs() const { return _folder.Path() / "data" / "songs"; }

  // A few seconds of a two-note tune, stereo, in the kind the extension names.
  void DropSong(const std::string& name, const std::string& title = {}) {
    std::filesystem::create_directories(Songs());
    std::vector<float> samples(2 * 44100 * 3);
    for (std::size_t frame = 0; frame < samples.size() / 2; ++frame) {
      const float value = ((frame / 40) % 2 == 0 ? 0.1f : -0.1f) * ((frame / 11025) % 2 == 0 ? 1.0f : 0.5f);
      samples[2 * frame] = samples[2 * frame + 1] = value;
    }
    ASSERT_EQ(engine::AudioFileWriter::Write(Songs() / name, samples, 2, 44100, title), "") << name;
  }

  void DropBrokenSong(const std::string& name) {
    std::filesystem::create_directories(Songs());
    std::ofstream(Songs() / name) << "OggS, or so it says";
  }

  std::filesystem::path SettingsFile() const { return _folder.Path() / "settings.json"; }

  ProgramRun StartWithSettings(const std::string& script, const json& settings) {
    std::ofstream(SettingsFile()) << settings.dump();
    return StartWithSettingsFile(script);
  }

  // The settings file as the last run left it.
  ProgramRun StartWithSettingsFile(const std::string& script) {
    return StartInGame(script, "--settings '" + SettingsFile().string() + "'");
  }

  json SettingsFileJson() const { return json::parse(std::ifstream(SettingsFile())); }

  std::string LogText() const {
    std::stringstream text;
    text << std::ifstream(_folder.Path() / "data" / "Debug.dat").rdbuf();
    return text.str();
  }

  static std::vector<json> OwnSongs(const json& dump) {
    std::vector<json> own;
    for (const json& song : dump["songs"])
      if (song["source"] == "user") own.push_back(song);
    return own;
  }
};

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(UserSongRunTest, DroppedFilesAreInTheShopByTagOrNameWithThePriceAndDifficultyTheSettingsAndNamesGive) {
  DropSong("Night Drive (Hard).ogg", "Midnight Run");
  DropSong("beach.flac");
  DropSong("plain-easy.wav");
  DropBrokenSong("broken.ogg");
  const ProgramRun run =
      StartWithSettings(std::string(kAtMenu) + "dump\n", {{"userSongPrice", 35}, {"userSongDifficulty", "Hard"}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 1u);
  const json& songs = run.dumps[0]["songs"];
  ASSERT_EQ(songs.size(), 15u) << songs;
  // The game's own first, exactly as before.
  EXPECT_EQ(songs[0], (json{{"name", "Sunny Side Up"}, {"source", "builtin"}, {"difficulty", "Easy"}, {"price", 0}}));
  EXPECT_EQ(songs[4]["difficulty"], "Medium");
  EXPECT_EQ(songs[11]["difficulty"], "Hard");
  const std::vector<json> own = OwnSongs(run.dumps[0]);
  const std::vector<json> expected = {
      {{"name", "Midnight Run"}, {"source", "user"}, {"difficulty", "Hard"}, {"price", 35}},
      {{"name", "beach"}, {"source", "user"}, {"difficulty", "Hard"}, {"price", 35}},
      {{"name", "plain"}, {"source", "user"}, {"difficulty", "Easy"}, {"price", 35}},
  };
  EXPECT_EQ(own, expected);
  for (const json& song : songs) EXPECT_EQ(song["name"].get<std::string>().find("broken"), std::string::npos);
  const std::string log = LogText();
  EXPECT_EQ(Occurrences(log, "'broken.ogg'"), 1u) << log;
  EXPECT_EQ(Occurrences(log, "Midnight"), 0u) << "only what was left out is logged";
}

std::string Times(int count, const std::string& line) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += line + "\n";
  return lines;
}

TEST_F(UserSongRunTest, TheOptionsButtonStepsTheDifficultyOfSongsWithoutOneInTheirNamesAndTheSettingsFileKeepsIt) {
  DropSong("beach.flac");
  DropSong("plain-easy.wav");
  // A tap, then the keys: the focus from the first slider down to the button, and Return.
  const std::string options = std::string(kAtMenu) + "tap Options Button\nwait-until screen == Options 5\nwait 1\n";
  const ProgramRun run = StartWithSettings(options + "dump\ntap \"Own Songs Button\"\nwait 0.2\ndump\n" +
                                               Times(6, "key Down") + "dump\nkey Return\nwait 0.2\ndump\n",
                                           {{"userSongPrice", 0}, {"userSongDifficulty", "Medium"}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 4u);
  EXPECT_EQ(run.dumps[0]["userSongDifficulty"], "Medium");
  EXPECT_EQ(run.dumps[2]["focus"], "Own Songs Button");
  const char* const chosen[] = {"Medium", "Hard", "Hard", "Easy"};
  for (std::size_t i = 0; i < std::size(chosen); ++i) {
    SCOPED_TRACE(i);
    const json& dump = run.dumps[i];
    EXPECT_EQ(dump["userSongDifficulty"], chosen[i]);
    const std::vector<json> expected = {
        {{"name", "beach"}, {"source", "user"}, {"difficulty", chosen[i]}, {"price", 0}},
        {{"name", "plain"}, {"source", "user"}, {"difficulty", "Easy"}, {"price", 0}},
    };
    EXPECT_EQ(OwnSongs(dump), expected) << "the name's difficulty wins over the choice";
    EXPECT_EQ(dump["songs"][11]["difficulty"], "Hard") << "the game's own songs keep theirs";
  }
  // Only the chosen key changed; the studio's price is as it was.
  EXPECT_EQ(SettingsFileJson(), (json{{"userSongPrice", 0}, {"userSongDifficulty", "Easy"}}));

  // The next start reads the choice back; beach, bought and played, plays at it
  // (its slot would be hard by the rule of the game's own songs).
  const ProgramRun next = StartWithSettingsFile(
      options + "dump\nback\nwait 0.6\ntap Shop Button\nwait 0.6\n" + ToTheFirstOwnSong() +
      "tap \"Song 13 Button\"\nwait 0.3\nback\nwait 0.6\n" + playerscript::FirstSongPlaying() + "dump\n");
  ASSERT_EQ(next.exitCode, 0) << next.err;
  ASSERT_EQ(next.dumps.size(), 2u);
  EXPECT_EQ(next.dumps[0]["userSongDifficulty"], "Easy");
  EXPECT_EQ(OwnSongs(next.dumps[0])[0]["difficulty"], "Easy");
  EXPECT_TRUE(ProgramRun::Reachable(next.dumps[0], "Own Songs Button"));
  EXPECT_EQ(next.dumps[1]["song"], 12);
  EXPECT_EQ(next.dumps[1]["music"]["name"], "beach");
  EXPECT_EQ(next.dumps[1]["difficulty"], "Easy");
}

TEST_F(UserSongRunTest, AnOwnSongIsPreviewedBoughtAndPlayedOffTheBeatGridAndCountsForTheMissions) {
  // Easy, where its slot would be hard by the rule of the game's own songs.
  DropSong("Night Drive (Easy).ogg");
  // Free, so that it is the first song of the run: the one the first mission counts on.
  const ProgramRun run =
      StartWithSettings(std::string(kAtMenu) + "tap Shop Button\nwait 0.6\n" + ToTheFirstOwnSong() + "dump\n" +
                            "tap \"Song 13 Preview\"\nwait 0.5\ndump\n" + "tap \"Song 13 Button\"\nwait 0.3\ndump\n" +
                            "back\nwait 0.6\n" + playerscript::FirstSongPlaying() + "bot on\ndump\n" +
                            "wait-until mission.counter > 0 30\nwait-until notesHit >= 3 30\ndump\n",
                        {{"userSongPrice", 0}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 5u);
  const json& atCard = run.dumps[0];
  EXPECT_EQ(atCard["shopPage"], 12);
  EXPECT_TRUE(ProgramRun::Reachable(atCard, "Song 13 Button"));
  EXPECT_EQ(run.dumps[1]["music"]["name"], "Night Drive (Easy)") << "the preview plays the file";
  const json& bought = run.dumps[2];
  EXPECT_EQ(bought["ownedSongs"], json::array({0, 12}));
  EXPECT_EQ(bought["equippedSong"], 12);
  for (const json& playing : {run.dumps[3], run.dumps[4]}) {
    EXPECT_EQ(playing["song"], 12);
    EXPECT_EQ(playing["difficulty"], "Easy");
    EXPECT_EQ(playing["music"]["name"], "Night Drive (Easy)");
    EXPECT_TRUE(playing["songTempo"].is_null()) << "a song of one's own has no beat grid";
  }
  EXPECT_EQ(run.dumps[4]["mission"]["type"], "Mission1");
  EXPECT_GT(run.dumps[4]["mission"]["counter"], 0);
}

TEST_F(UserSongRunTest, TakingAFileAwayOrRenamingOneHandsWhatWasBoughtToNoOtherSong) {
  DropSong("a.wav");
  DropSong("b.wav");
  const std::string buySecondOwn = std::string(kAtMenu) + "tap Shop Button\nwait 0.6\n" + ToTheFirstOwnSong() +
                                   "drag 900 960 300 960 0.2\nwait 0.6\ntap \"Song 14 Button\"\nwait 0.3\ndump\n";
  const ProgramRun first = StartWithSettings(buySecondOwn, {{"userSongPrice", 0}});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(first.dumps.size(), 1u);
  EXPECT_EQ(first.dumps[0]["ownedSongs"], json::array({0, 13})) << "b.wav, in the second slot of one's own";

  // a.wav goes; b.wav is renamed c.wav: a new song, not the bought one.
  std::filesystem::remove(Songs() / "a.wav");
  std::filesystem::rename(Songs() / "b.wav", Songs() / "c.wav");
  // c.wav, in a slot of its own, is on the first card after the game's songs; its preview plays on.
  const ProgramRun second = StartWithSettings(std::string(kAtMenu) + "tap Shop Button\nwait 0.6\n" +
                                                  ToTheFirstOwnSong() + "tap \"Song 13 Preview\"\nwait 0.5\ndump\n",
                                              {{"userSongPrice", 0}});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  ASSERT_EQ(second.dumps.size(), 1u);
  EXPECT_EQ(second.dumps[0]["ownedSongs"], json::array({0, 13})) << "the purchase stays with b.wav's slot";
  EXPECT_EQ(OwnSongs(second.dumps[0]),
            (std::vector<json>{{{"name", "c"}, {"source", "user"}, {"difficulty", "Medium"}, {"price", 0}}}));
  EXPECT_EQ(second.dumps[0]["music"]["name"], "c") << "the card's own song, though it sits in another slot";

  // Its old name back: b.wav is owned and equipped again.
  std::filesystem::rename(Songs() / "c.wav", Songs() / "b.wav");
  const ProgramRun third = StartWithSettings(std::string(kAtMenu) + "dump\n", {{"userSongPrice", 0}});
  ASSERT_EQ(third.exitCode, 0) << third.err;
  ASSERT_EQ(third.dumps.size(), 1u);
  EXPECT_EQ(third.dumps[0]["ownedSongs"], json::array({0, 13}));
  EXPECT_EQ(third.dumps[0]["equippedSong"], 13);
  std::vector<std::string> names;
  for (const json& song : OwnSongs(third.dumps[0])) names.push_back(song["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"b"}));
}

TEST_F(UserSongRunTest, ASlotWhoseFileIsAwayIsNeverDrawnForAGame) {
  DropSong("a.wav");
  const ProgramRun first = StartWithSettings(std::string(kAtMenu) + "tap Shop Button\nwait 0.6\n" +
                                                 ToTheFirstOwnSong() + "tap \"Song 13 Button\"\nwait 0.3\ndump\n",
                                             {{"userSongPrice", 0}});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(first.dumps.size(), 1u);
  EXPECT_EQ(first.dumps[0]["weights"], json::array({0, 1})) << "the bought song holds all the weight";

  std::filesystem::remove(Songs() / "a.wav");
  const ProgramRun second = StartWithSettings(playerscript::FirstSongPlaying() + "dump\n", {{"userSongPrice", 0}});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  ASSERT_EQ(second.dumps.size(), 1u);
  EXPECT_EQ(second.dumps[0]["song"], 0) << "the first song, as when no song has weight";
  EXPECT_EQ(second.dumps[0]["music"]["name"], "song_01_sunny_side_up");
}

}  // namespace
