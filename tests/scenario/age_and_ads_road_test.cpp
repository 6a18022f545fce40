// What the age gate's answer does to the studio's own ads, against the local ad
// server: the custom banner shows during play only for an adult who left the
// personal-data consent on, and the cross-promotion button stays off the main
// menu only for a child. The form is filled in by the script on a first start.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/platform/reachability.h"
#include "tests/scenario/ad_server_process.h"
#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

using nlohmann::json;

int CurrentYear() {
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int>(std::chrono::year_month_day{today}.year());
}

struct AnswerCase {
  const char* name;
  int age;            // the birth year is this many years back
  bool withholdData;  // the personal-data toggle switched off
  const char* ageRange;
  bool customBanner;
  bool crossPromotion;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

std::string AnswerTheGate(const AnswerCase& c) {
  return playerscript::kAtAgeGate + playerscript::AnswerAgeGate(4, 12, CurrentYear() - c.age, c.withholdData);
}

// On the menu, long enough for the list and the first icon to arrive when the
// button is to show; then a song with the bot, a few seconds in.
std::string MenuThenSong(const AnswerCase& c) {
  return std::string(c.crossPromotion ? "wait-until crossPromotion.0 > 0 30\n" : "wait 6\n") + "dump\n" +
         playerscript::FirstSongPlaying() +
         "bot on\n"
         "wait 3\n"
         "dump\n";
}

class AgeAndAdsRoadTest : public ::testing::TestWithParam<AnswerCase> {
 protected:
  void SetUp() override {
    if (!AdServerProcess::Available()) GTEST_SKIP() << "python3 was not found when the tests were configured";
    if (engine::Reachability::Classify(engine::Reachability::ReadInterfaces()) ==
        engine::Reachability::ReachabilityType::NotReachable)
      GTEST_SKIP() << "this machine has no network interface, so the game asks the server for nothing";
  }

  testsupport::TempFolder _folder;
};

TEST_P(AgeAndAdsRoadTest, TheAnswerDecidesTheCustomBannerAndTheCrossPromotion) {
  const AnswerCase& c = GetParam();
  AdServerProcess server;
  const auto settings = server.WriteGameSettings(_folder.Path(), {{"androidTindrelId", 417}});
  // Paced to the wall clock: the server answers in real time.
  const ProgramRun run = ProgramRun::Start(_folder / "run",
                                           "--no-render --realtime --seed 3 --scene game --settings '" +
                                               settings.string() + "'",
                                           AnswerTheGate(c) + MenuThenSong(c), ProgramRun::ScriptFrom::File,
                                           ProgramRun::SaveFrom::Fresh);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 2u);
  const json& menu = run.dumps[0];
  const json& song = run.dumps[1];
  EXPECT_EQ(menu["ageRange"], c.ageRange);
  EXPECT_EQ(menu["optOut"], c.withholdData);
  EXPECT_EQ(menu["crossPromotion"].empty(), !c.crossPromotion) << menu["crossPromotion"];
  // The feed carries the device's description: it goes out only for a player
  // the banner may be shown to, and only after the gate has been answered.
  server.Settle();
  // (The feed's answer, then the web view's load of the same page.)
  EXPECT_EQ(server.Requests("/ad").size(), c.customBanner ? 2u : 0u);
  EXPECT_EQ(song["gameState"], "GamePlaying");
  EXPECT_EQ(song["banner"] == "custom", c.customBanner) << song["banner"];
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AgeAndAdsRoadTest,
    ::testing::Values(AnswerCase{"Adult", 36, false, "EighteenAndOlder", true, true},
                      AnswerCase{"AdultWithholdingData", 36, true, "EighteenAndOlder", false, true},
                      AnswerCase{"Fifteen", 15, false, "ThirteenToSeventeen", false, true},
                      AnswerCase{"Child", 9, false, "YoungerThanThirteen", false, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

}  // namespace
