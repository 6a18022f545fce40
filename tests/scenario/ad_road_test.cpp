// The game against the studio's local ad server, as a tester runs it: the feed
// query it sends decrypts to its five fields, an adult sees the custom banner
// during play, and a server that never answers leaves the game playable.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/scenario/ad_server_process.h"
#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

using nlohmann::json;
using Mode = AdServerProcess::ModeType;

using playerscript::FirstSong;
using playerscript::FirstSongPlaying;
using playerscript::kMenuUp;

// A QA build plays as an adult (the age gate's developer range).
std::string Song() { return kMenuUp + std::string("wait 2\n") + FirstSongPlaying() + "bot on\n"; }

class AdRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AdServerProcess::Available()) GTEST_SKIP() << "python3 was not found when the tests were configured";
  }

  // `extra` goes before the other arguments; the feed's answer needs wall time
  // to arrive, which a run paced to the wall clock (--realtime) gives it.
  ProgramRun Run(const AdServerProcess& server, const std::string& script, const std::string& extra = "") {
    const auto settings = server.WriteGameSettings(_folder.Path(), {{"androidTindrelId", 417}});
    return ProgramRun::Start(
        _folder / "run",
        extra + "--no-render --seed 3 --scene game --build-type qa --settings '" + settings.string() + "'", script);
  }

  testsupport::TempFolder _folder;
};

TEST_F(AdRoadTest, TheFeedQueryDecryptsToItsFiveFields) {
  AdServerProcess server;
  const ProgramRun run = Run(server, "wait-until screen == MainMenu 10\nwait 2\ndump\n", "--realtime ");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto query = server.WaitForLine([](const json& line) { return line.value("event", "") == "feedQuery"; });
  ASSERT_TRUE(query.has_value()) << server.ErrorText();
  EXPECT_EQ((*query)["tindrelId"], "417");
  EXPECT_EQ((*query)["productName"], "chroma catch");
  const std::string ipv4 = (*query)["ipv4"];
  EXPECT_TRUE(ipv4.empty() || ipv4.find('.') != std::string::npos) << ipv4;
  EXPECT_FALSE((*query)["model"].get<std::string>().empty());
  EXPECT_EQ((*query)["deviceId"].get<std::string>().size(), 36u);
}

TEST_F(AdRoadTest, AnAdultSeesTheCustomBannerDuringPlay) {
  AdServerProcess server;
  const ProgramRun run = Run(server, Song() + "wait-until banner == custom 20\ndump\n", "--realtime ");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_EQ(run.dumps[0]["banner"], "custom");
  EXPECT_EQ(run.dumps[0]["gameState"], "GamePlaying");
}

// The back key does nothing while the studio's banner is on screen, during play too.
TEST_F(AdRoadTest, TheBackKeyDoesNotPauseWhileTheCustomBannerShows) {
  AdServerProcess server;
  const ProgramRun run =
      Run(server, Song() + "wait-until banner == custom 20\ndump\nback\nwait 0.5\ndump\n", "--realtime ");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 2u);
  ASSERT_EQ(run.dumps[0]["banner"], "custom");
  EXPECT_EQ(run.dumps[1]["screens"], json::array({"Display", "Game"}));
  EXPECT_EQ(run.dumps[1]["timeScale"], 1);
}

// A studio page the web view cannot show, its page or its picture broken,
// leaves the banner slot to the network's test banner, never an empty sheet.
TEST_F(AdRoadTest, AStudioPageThatCannotBeShownLeavesTheNetworkBanner) {
  struct Case {
    const char* name;
    AdServerProcess::Options options;
  };
  const Case cases[] = {
      {"broken page", {.adMode = Mode::Broken}},
      {"broken picture", {.iconMode = Mode::Broken}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdServerProcess server(c.options);
    const auto settings = server.WriteGameSettings(
        _folder.Path() / c.name, {{"androidTindrelId", 417}, {"adTestFill", "fill"}, {"adTestLoadSeconds", 0.5}});
    const ProgramRun run = ProgramRun::Start(
        _folder.Path() / c.name / "run",
        "--realtime --no-render --seed 3 --scene game --build-type qa --settings '" + settings.string() + "'",
        Song() + "wait 3\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["banner"], "network");
  }
}

TEST_F(AdRoadTest, AServerThatNeverAnswersLeavesTheGamePlayable) {
  AdServerProcess server({.adMode = Mode::Never});
  // On the wall clock: the feed goes out once the gate's answer and the certificates are there, which a run
  // faster than real time could end before.
  const ProgramRun run = Run(server, Song() + "wait 10\ndump\n", "--realtime ");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_GT(run.dumps[0]["score"].get<int>(), 0);
  EXPECT_NE(run.dumps[0]["banner"], "custom");
  EXPECT_TRUE(server.WaitForRequest("/ad").has_value()) << "the feed was asked for and is still pending";
}

// The desktop network's test ads filled at once: a new save's first game over
// shows the interstitial (its delay counter of 1 is counted down first); the
// second, well within 120 seconds of play, does not, loaded as it is.
TEST(AdInterstitialRoadTest, OnlyTheFirstOfTwoQuickGameOversShowsAnInterstitial) {
  testsupport::TempFolder folder;
  const auto settings = folder / "test_ads.json";
  std::ofstream(settings) << json{{"adTestFill", "fill"}, {"adTestLoadSeconds", 0.5}}.dump();
  const std::string lostSong =
      "wait-until gameState == GamePlaying 5\n"
      "bot miss 1\n"
      "wait-until screen == GameOver 120\n"
      "wait 1\n"
      "dump\n";
  const ProgramRun run =
      ProgramRun::Start(folder / "run", "--no-render --seed 3 --scene game --settings '" + settings.string() + "'",
                        kMenuUp + std::string("wait 1\n") + FirstSong() + lostSong +
                            "tap Ad Interstitial Close Button\nwait 1\ndump\ntap Play Again Button\n" + lostSong);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_EQ(run.dumps[0]["interstitial"], "showing");
  EXPECT_EQ(run.dumps[1]["interstitial"], "loaded") << "a fresh one loads after the close";
  EXPECT_EQ(run.dumps[2]["screen"], "GameOver");
  EXPECT_EQ(run.dumps[2]["interstitial"], "loaded");
}

// A continue paid for with a test video watched to its end clears the strikes
// and the song goes on; one closed before its end leads to the game-over screen.
TEST(AdContinueRoadTest, AWatchedVideoContinuesTheSongAndAnUnfinishedOneEndsIt) {
  struct Case {
    const char* name;
    const char* watch;
    const char* screen;
  };
  const Case cases[] = {
      {"watched", "wait 3\n", "Game"},
      {"closed early", "wait 0.5\n", "GameOver"},
  };
  for (const Case& c : cases) {
    testsupport::TempFolder folder;
    const auto settings = folder / "test_ads.json";
    std::ofstream(settings)
        << json{{"adTestFill", "fill"}, {"adTestLoadSeconds", 0.5}, {"rewardVideoSeconds", 2.0}}.dump();
    const ProgramRun run =
        ProgramRun::Start(folder / "run", "--no-render --seed 3 --scene game --settings '" + settings.string() + "'",
                          kMenuUp + std::string("wait 1\n") + FirstSongPlaying() +
                              "bot miss 1\nwait-until screen == GameContinue 120\nwait 1\ntap Continue Yes Button\n" +
                              c.watch + "tap Ad Reward Video Close Button\nwait 1.5\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << c.name << run.err;
    ASSERT_EQ(run.dumps.size(), 1u) << c.name;
    EXPECT_EQ(run.dumps[0]["screen"], c.screen) << c.name;
    EXPECT_EQ(run.dumps[0]["rewardVideo"], "loaded") << c.name << ": the next video is ready";
  }
}

// Paid for, the continue waits while its video still covers the window: the
// song's clock stands and nothing on the field moves until the close; then play goes on.
TEST(AdContinueRoadTest, APaidContinueHoldsTheSongBehindItsVideo) {
  testsupport::TempFolder folder;
  const auto settings = folder / "test_ads.json";
  std::ofstream(settings)
      << json{{"adTestFill", "fill"}, {"adTestLoadSeconds", 0.5}, {"rewardVideoSeconds", 2.0}}.dump();
  const ProgramRun run = ProgramRun::Start(
      folder / "run", "--no-render --seed 3 --scene game --settings '" + settings.string() + "'",
      kMenuUp + std::string("wait 1\n") + FirstSongPlaying() +
          "bot miss 1\nwait-until screen == GameContinue 120\nwait 1\ntap Continue Yes Button\nwait 3\ndump\n"
          "wait 5\ndump\ntap Ad Reward Video Close Button\nwait 2\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 3u);
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(run.dumps[i]["rewardVideo"], "showing");
    EXPECT_EQ(run.dumps[i]["timeScale"], 0);
    EXPECT_EQ(run.dumps[i]["screen"], "GameContinue");
  }
  for (const char* field : {"gameState", "strikes", "falling", "notesHit"})
    EXPECT_EQ(run.dumps[1][field], run.dumps[0][field]) << field;
  EXPECT_EQ(run.dumps[2]["screen"], "Game");
  EXPECT_EQ(run.dumps[2]["timeScale"], 1);
  EXPECT_NE(run.dumps[2]["gameState"], "GameOver");
}

// The "Free Coins" offer asks for and pays the price of the song the game's
// data names (100 coins with the shipped data), not the ad controller's default.
TEST(AdRewardRoadTest, TheFreeCoinsOfferSaysAndPaysTheConfiguredSongsPrice) {
  testsupport::TempFolder folder;
  const auto settings = folder / "test_ads.json";
  std::ofstream(settings)
      << json{{"adTestFill", "fill"}, {"adTestLoadSeconds", 0.5}, {"rewardVideoSeconds", 2.0}}.dump();
  const ProgramRun run =
      ProgramRun::Start(folder / "run", "--no-render --seed 3 --scene game --settings '" + settings.string() + "'",
                        kMenuUp + std::string("wait 1\ntap Free Coins Button\nwait 0.5\ndump\n") +
                            "tap Confirm Yes Button\nwait 3\ntap Ad Reward Video Close Button\nwait 1\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_NE(run.dumps[0]["dialog"]["text"].get<std::string>().find("100 coins"), std::string::npos)
      << run.dumps[0]["dialog"];
  EXPECT_EQ(run.dumps[1]["coins"], run.dumps[0]["coins"].get<int>() + 100);
}

}  // namespace
