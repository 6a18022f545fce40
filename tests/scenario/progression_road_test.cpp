// The mission list and the song shop from the player's side, through the real
// program: coins earned by the bot buy a song, which is equipped and played
// next; a finished mission's reward is claimed and its coins fly; a swipe turns
// the shop one page. Each run's dumps are read back as JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/scenario/in_game_run_fixture.h"
#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"

namespace {

using nlohmann::json;

using playerscript::kAtMenu;

constexpr const char* kBotPlaying = "tap Play Button\nwait-until gameState == GamePlaying 5\nbot on\n";
// The first song of a run, past the tutorial it opens, with the bot playing.
std::string FirstSongBotPlaying() { return playerscript::FirstSongPlaying() + "bot on\n"; }
constexpr const char* kBackToMenu = "tap Pause Button\nwait 0.3\ntap Pause Menu Button\nwait 0.5\n";
// A quick swipe to the left over the middle of the shop's pages.
constexpr const char* kSwipeLeft = "drag 900 960 300 960 0.2\nwait 1\n";

class ProgressionRoadTest : public InGameRunTest {};

TEST_F(ProgressionRoadTest, CoinsThatTheBotEarnsBuyTheSecondSongWhichIsEquippedAndPlayedNext) {
  // The second song costs 100 coins.
  const ProgramRun run =
      StartInGame(std::string(kAtMenu) + FirstSongBotPlaying() + "wait-until coins >= 100 1500\n" + kBackToMenu +
                  "tap Shop Button\nwait 0.5\n" + kSwipeLeft + "dump\n" + "tap Song 2 Button\nwait 0.3\ndump\n" +
                  "tap Song 2 Button\nwait 0.3\ndump\n" + "back\nwait 0.5\n" + kBotPlaying + "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 4u);
  const json& beforeBuying = run.dumps[0];
  EXPECT_EQ(beforeBuying["ownedSongs"], json::array({0}));
  const int coins = beforeBuying["coins"];
  const json& bought = run.dumps[1];
  EXPECT_EQ(bought["ownedSongs"], json::array({0, 1}));
  EXPECT_EQ(bought["weights"], json::array({0, 1}));
  EXPECT_EQ(bought["coins"], coins - 100);
  EXPECT_EQ(bought["equippedSong"], 1) << "the bought song, holding all the weight, is the equipped one";
  const json& equipped = run.dumps[2];
  EXPECT_EQ(equipped["equippedSong"], 1) << "a tap on the equipped song changes nothing";
  EXPECT_EQ(equipped["weights"], json::array({0, 1}));
  EXPECT_EQ(equipped["coins"], coins - 100);
  EXPECT_EQ(run.dumps[3]["song"], 1);
}

TEST_F(ProgressionRoadTest, AClaimedRewardIsSavedAtOnceAndTheRowReadsClaimedOnceItsCoinsHaveFlown) {
  // The first mission asks for a multiplier of x3 to x5: the bot's first long streak reaches x5.
  const ProgramRun run =
      StartInGame(std::string(kAtMenu) + FirstSongBotPlaying() + "wait-until multiplier == 5 120\n" + kBackToMenu +
                  "tap Missions Button\nwait 0.6\ndump\n" + "tap Mission Row 1\nwait 0.1\ndump\n" +
                  "back\nwait 0.2\ndump\n" +  // hiding waits for the claim to end
                  "wait 1\ndump\nback\nwait 0.5\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 5u);
  const json& before = run.dumps[0];
  EXPECT_EQ(before["missionRows"][0], "Ready");
  const int coins = before["coins"];
  const json& claiming = run.dumps[1];
  EXPECT_EQ(claiming["missionRows"][0], "Claiming");
  EXPECT_EQ(claiming["coins"], coins + 10);
  EXPECT_EQ(run.dumps[2]["screen"], "Mission");
  const json& claimed = run.dumps[3];
  EXPECT_EQ(claimed["missionRows"][0], "Claimed");
  EXPECT_EQ(claimed["coins"], coins + 10);
  EXPECT_EQ(claimed["pools"]["Coin"], before["pools"]["Coin"]);
  EXPECT_EQ(run.dumps[4]["screen"], "MainMenu");
}

TEST_F(ProgressionRoadTest, ASwipeTurnsTheShopOnePageEachWay) {
  const ProgramRun run = StartInGame(std::string(kAtMenu) + "tap Shop Button\nwait 0.5\ndump\n" + kSwipeLeft +
                                     "dump\n" + kSwipeLeft + "dump\n" + "drag 300 960 900 960 0.2\nwait 1\ndump\n" +
                                     "back\nwait 0.5\ntap Shop Button\nwait 0.5\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 5u);
  std::vector<int> pages;
  for (const json& dump : run.dumps) pages.push_back(dump["shopPage"]);
  EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 1, 0}));
  EXPECT_TRUE(ProgramRun::Reachable(run.dumps[1], "Song 2 Button"));
}

// A song's preview ends when its card is swiped away, and the next card's
// preview plays at its first tap; closed and opened again, the shop plays a
// preview at the first tap too.
TEST_F(ProgressionRoadTest, APreviewEndsWithItsCardAndEachPlaysAtTheFirstTap) {
  const ProgramRun run = StartInGame(std::string(kAtMenu) +
                                     "tap Shop Button\nwait 1\ntap \"Song 1 Preview\"\nwait 0.5\ndump\n"
                                     "drag 900 960 300 960 0.2\nwait 1\ndump\n"
                                     "tap \"Song 2 Preview\"\nwait 0.5\ndump\n"
                                     "back\nwait 1\ntap Shop Button\nwait 1\ntap \"Song 1 Preview\"\nwait 0.5\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 4u);
  struct Case {
    const char* when;
    int page;
    const char* music;
  };
  const Case cases[] = {
      {"the first card's preview", 0, "song_01_sunny_side_up"},
      {"its card swiped away", 1, "menu_chroma_lounge"},
      {"the second card's preview", 1, "song_02_lemon_drop_breeze"},
      {"the shop opened again", 0, "song_01_sunny_side_up"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].when);
    EXPECT_EQ(run.dumps[i]["shopPage"], cases[i].page);
    EXPECT_EQ(run.dumps[i]["music"]["name"], cases[i].music) << run.dumps[i]["music"];
  }
}

}  // namespace
