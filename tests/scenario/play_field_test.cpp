// The play field as the program runs it: the game scene opens with the loop
// waiting and the pools built, the main menu's play button starts a song
// (drawn, with its difficulty, speed and note target, and its music playing),
// and presses on the field during play start nothing; the bot plays a song
// to its end the same way twice from the same seed. Each test is one scripted run; a test
// adds its own lines to a run and reads the dumps it printed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

// The main menu's play button starts a song (the first of a run past its
// tutorial); a press on the field during play is only steering.
using playerscript::FirstSong;
constexpr const char* kPress = "tap-at 540 800\n";
constexpr const char* kOpen = "wait-until screen == MainMenu 10\nwait 0.5\n";

class PlayFieldTest : public ::testing::Test {
 protected:
  // The program straight into the game scene, on `script`, its files in the folder named `data`.
  ProgramRun Start(const std::string& script, const std::string& data = "data") {
    return ProgramRun::Start(_folder / data, "--no-render --scene game --seed 5", script);
  }

  testsupport::TempFolder _folder;
};

}  // namespace

TEST_F(PlayFieldTest, TheSceneOpensWithTheLoopWaitingAndEveryPoolBuilt) {
  const ProgramRun run = Start(std::string(kOpen) + "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 1u) << run.err;
  const nlohmann::json& dump = run.dumps[0];
  EXPECT_EQ(dump["gameState"], "GameNotPlaying");
  for (const char* field : {"gameState", "streak", "multiplier", "strikes", "notesHit", "noteTarget", "won",
                            "difficulty", "speed", "song", "falling", "fairness", "pools"})
    EXPECT_TRUE(dump.contains(field)) << field << " in " << dump.dump();
  EXPECT_EQ(dump["fairness"], 0) << "a new save's modifier";
  // Every pool is filled to its starting size before the first song.
  const nlohmann::json pools = {{"Text", 10},    {"Coin", 20},           {"Circle", 32},   {"PaddleChanger", 8},
                                {"GameCoin", 4}, {"CircleParticles", 8}, {"XParticles", 8}};
  EXPECT_EQ(dump["pools"], pools);
}

TEST_F(PlayFieldTest, APressStartsASongWithItsDifficultySpeedTargetAndMusic) {
  const ProgramRun run = Start(std::string(kOpen) + "dump\n" + FirstSong() + "dump\nwait 1.2\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 3u) << run.err;
  const nlohmann::json& before = run.dumps[0];
  const nlohmann::json& started = run.dumps[1];
  EXPECT_EQ(started["gameState"], "GameStartAnimation");
  EXPECT_EQ(run.dumps[2]["gameState"], "GamePlaying") << "the start animation lasts a second";

  struct Band {
    const char* difficulty;
    double speed;
    int highestTarget;
  };
  const Band bands[] = {{"Easy", 4.5, 24}, {"Medium", 4.75, 34}, {"Hard", 5.0, 44}};
  const int song = started["song"].get<int>();
  ASSERT_GE(song, 0);
  ASSERT_LT(song, 12);
  const Band& band = bands[song / 4 < 2 ? song / 4 : 2];
  EXPECT_EQ(started["difficulty"], band.difficulty) << "song " << song;
  EXPECT_DOUBLE_EQ(started["speed"].get<double>(), band.speed);
  EXPECT_GE(started["noteTarget"].get<int>(), 5);
  EXPECT_LE(started["noteTarget"].get<int>(), band.highestTarget);
  EXPECT_EQ(started["multiplier"], 1);
  ASSERT_TRUE(before["music"].is_object()) << before.dump();
  ASSERT_TRUE(started["music"].is_object()) << "the song plays: " << started.dump();
  EXPECT_NE(started["music"]["name"], before["music"]["name"]) << "the menu music gave way to the song";
}

TEST_F(PlayFieldTest, PressesDuringPlayChangeNothingAndWavesFall) {
  const ProgramRun run = Start(std::string(kOpen) + FirstSong() + "wait 1.2\n" + kPress + "dump\nwait 2\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 2u) << run.err;
  EXPECT_EQ(run.dumps[0]["gameState"], "GamePlaying") << "a press while playing starts nothing";
  const nlohmann::json& later = run.dumps[1];
  EXPECT_EQ(later["gameState"], "GamePlaying");
  EXPECT_GT(later["falling"], 0) << "the first wave is on the field";
}

// The bot plays the first song, letting a tenth of the circles go, until its third strike.
TEST_F(PlayFieldTest, TheBotPlaysASongToItsThirdStrikeAndTheSameSeedPlaysItAgainTheSame) {
  const std::string script = std::string(kOpen) + FirstSong() + "bot miss 0.1\nbot on\n" +
                             "wait-until gameState == GameOver 900\nwait 3\ndump\n";
  const ProgramRun first = Start(script, "first");
  const ProgramRun second = Start(script, "second");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(first.dumps.size(), 1u) << first.err;
  const nlohmann::json& end = first.dumps[0];
  EXPECT_EQ(end["strikes"], 3);
  EXPECT_EQ(end["screens"][2], "GameOver") << end.dump();
  // A hit scores its multiplier (1 to 5 on an Easy song); the first song's score is the high score.
  const int hits = end["notesHit"];
  const int score = end["score"];
  EXPECT_GT(hits, 10) << "the bot catches most circles";
  EXPECT_GE(score, hits);
  EXPECT_LE(score, 5 * hits);
  EXPECT_EQ(end["highScore"], score);
  ASSERT_EQ(second.dumps.size(), 1u) << second.err;
  EXPECT_EQ(second.dumps[0], end) << "same seed, same script, same song";
}
