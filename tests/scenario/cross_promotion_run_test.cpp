// The cross-promotion button as a player meets it, against the studio's local
// ad server: it appears on the main menu, a tap opens the promoted game's page,
// and a game once pressed never comes back, neither after a song nor after the
// program starts again on the same data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/reachability.h"
#include "engine/platform/text_file.h"
#include "tests/scenario/ad_server_process.h"
#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

using nlohmann::json;

// Paced to the wall clock: the server answers in real time, and a return to
// the menu shows the button only when the next game's icon is in by then.
constexpr const char* kArguments = "--no-render --realtime --seed 3 --scene game";

constexpr const char* kShown = "wait-until screen == MainMenu 10\nwait-until crossPromotion.0 > 0 30\nwait 0.5\ndump\n";
constexpr const char* kPress = "tap Cross Promotion Button\nwait 0.3\ndump\n";
// A song started (FirstSong: the first song of every run opens its tutorial
// first) and left from its pause screen, back on the main menu.
using playerscript::FirstSong;
constexpr const char* kLeaveSong =
    "wait-until gameState == GamePlaying 5\ntap Pause Button\nwait 0.3\ntap Pause Menu Button\n"
    "wait-until screen == MainMenu 5\nwait 1\n";

class CrossPromotionRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AdServerProcess::Available()) GTEST_SKIP() << "python3 was not found when the tests were configured";
    if (engine::Reachability::Classify(engine::Reachability::ReadInterfaces()) ==
        engine::Reachability::ReachabilityType::NotReachable)
      GTEST_SKIP() << "this machine has no network interface, so the game never asks for the list";
    // Two games, so that the one left after a press is known.
    _catalogue = _folder / "catalogue.json";
    std::ofstream(_catalogue) << json{{"CrossPromotionGameDataList",
                                       {{{"Pid", 3}, {"RedirectURL", "https://play.example/prismdrop"}},
                                        {{"Pid", 7}, {"RedirectURL", "https://play.example/tempotiles"}}}}}
                                     .dump();
  }

  ProgramRun Run(const AdServerProcess& server, const std::string& script) {
    // The promoted games' store, so that their pages may open.
    const auto settings =
        server.WriteGameSettings(_folder.Path(), {{"androidTindrelId", 417}, {"androidStoreHost", "play.example"}});
    return ProgramRun::Start(_folder / "run", std::string(kArguments) + " --settings '" + settings.string() + "'",
                             script);
  }

  static int ShownPid(const json& dump) {
    const json& shown = dump["crossPromotion"];
    return shown.size() == 1 ? shown[0].get<int>() : 0;
  }
  static std::string RedirectOf(int pid) {
    return pid == 3 ? "https://play.example/prismdrop" : "https://play.example/tempotiles";
  }
  json SavedPressedIds() {
    auto text = engine::TextFile::Read(_folder / "run" / "data" / "GameData.dat");
    if (!text) return nullptr;
    return json::parse(text.Value())["CrossPromotionUsedPidList"];
  }

  testsupport::TempFolder _folder;
  std::filesystem::path _catalogue;
};

TEST_F(CrossPromotionRunTest, PressedGameOpensItsPageAndNeverComesBack) {
  AdServerProcess server({.catalogue = _catalogue});
  const ProgramRun first = Run(
      server, std::string(kShown) + kPress + FirstSong() + kLeaveSong + "wait-until crossPromotion.0 > 0 30\ndump\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(first.dumps.size(), 3u);
  const int pressed = ShownPid(first.dumps[0]);
  ASSERT_TRUE(pressed == 3 || pressed == 7) << first.dumps[0].dump();
  const int other = pressed == 3 ? 7 : 3;
  EXPECT_NE(first.err.find("Would open " + RedirectOf(pressed)), std::string::npos) << first.err;
  EXPECT_EQ(first.dumps[1]["crossPromotion"], json::array());
  EXPECT_EQ(ShownPid(first.dumps[2]), other);
  EXPECT_EQ(SavedPressedIds(), json::array({pressed}));
  server.Settle();
  ASSERT_FALSE(server.Requests("/crosspromotion").empty());
  EXPECT_EQ(server.Requests("/crosspromotion")[0]["target"], "/crosspromotion?pid=417");

  // The next start lists both games again; only the other one is offered, and
  // once it is pressed too, nothing is left to show.
  const ProgramRun second = Run(server, std::string(kShown) + kPress + FirstSong() + kLeaveSong + "wait 2\ndump\n");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  ASSERT_EQ(second.dumps.size(), 3u);
  EXPECT_EQ(ShownPid(second.dumps[0]), other);
  EXPECT_NE(second.err.find("Would open " + RedirectOf(other)), std::string::npos) << second.err;
  EXPECT_EQ(second.dumps[2]["crossPromotion"], json::array());
  EXPECT_EQ(SavedPressedIds(), json::array({pressed, other}));
}

TEST_F(CrossPromotionRunTest, ListTheServerFailsLeavesTheMenuWithoutButton) {
  AdServerProcess server({.catalogue = _catalogue, .crossPromotionMode = AdServerProcess::ModeType::ServerError});
  const ProgramRun run = Run(server, "wait-until screen == MainMenu 10\nwait 3\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_EQ(run.dumps[0]["crossPromotion"], json::array());
  server.Settle();
  EXPECT_EQ(server.Requests("/crosspromotion").size(), 1u);
  EXPECT_TRUE(server.Requests("/icons/3.png").empty());
}

}  // namespace
