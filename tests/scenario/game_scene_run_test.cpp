// The game scene as the program opens it: what its dump says once it is up
// (the current mission, the menu music playing, the player's totals), the
// daily missions refreshed by a start a day later, and a save file whose coins
// were edited by hand opening as hacked, behind a message nothing closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenario/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr const char* kOpenAndDump = "wait-until scene == Game 10\nwait 0.3\ndump\n";

class GameSceneRunTest : public ::testing::Test {
 protected:
  // One start of the program on `script`, all starts of a test sharing one data folder.
  ProgramRun Start(const std::string& script) {
    return ProgramRun::Start(_folder.Path(), "--no-render --seed 3", script);
  }

  std::filesystem::path DataFolder() const { return _folder / "data"; }

  std::string SaveText() const {
    std::stringstream text;
    text << std::ifstream(DataFolder() / "GameData.dat").rdbuf();
    return text.str();
  }

  std::string SavedMember(const std::string& name) const {
    const auto save = nlohmann::json::parse(SaveText(), nullptr, false);
    if (save.is_discarded() || !save.contains(name)) return "";
    return save[name].is_string() ? save[name].get<std::string>() : save[name].dump();
  }

  // Changes the saved coins by hand, leaving the digest as it was.
  void EditTheCoins() const {
    const std::string text = SaveText();
    const std::regex coin("\"Coin\"\\s*:\\s*(-?[0-9]+)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, coin)) << text;
    const std::string edited = std::regex_replace(text, coin, "\"Coin\": " + std::to_string(std::stoi(found[1]) + 500),
                                                  std::regex_constants::format_first_only);
    std::ofstream(DataFolder() / "GameData.dat", std::ios::trunc) << edited;
  }

  testsupport::TempFolder _folder;
};

}  // namespace

TEST_F(GameSceneRunTest, TheDumpShowsTheMissionTheMenuMusicAndThePlayersTotals) {
  const ProgramRun run = Start(kOpenAndDump);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 1u) << run.err;
  const nlohmann::json& dump = run.dumps[0];
  EXPECT_EQ(dump["scene"], "Game");
  ASSERT_TRUE(dump["mission"].is_object()) << dump.dump();
  EXPECT_EQ(dump["mission"]["type"], "Mission1") << "a first start begins the chain";
  EXPECT_EQ(dump["mission"]["counter"], 0);
  EXPECT_GT(dump["mission"]["max"].get<int>(), 0) << "a target was drawn";
  ASSERT_TRUE(dump["music"].is_object()) << "the menu music plays: " << dump.dump();
  EXPECT_EQ(dump["music"]["name"], "menu_chroma_lounge");
  EXPECT_TRUE(dump["effects"].is_number_integer()) << dump.dump();
  for (const char* total : {"coins", "score", "highScore"})
    EXPECT_TRUE(dump[total].is_number_integer()) << total << " in " << dump.dump();
  EXPECT_EQ(dump["hacked"], false);
  ASSERT_TRUE(dump["screens"].is_array()) << dump.dump();
  EXPECT_EQ(dump["screens"].front(), "Display") << "the bottom of the stack";
  EXPECT_EQ(dump["screen"], dump["screens"].back());
  EXPECT_TRUE(dump["dialog"].is_null()) << "no dialog over an untouched save";
  EXPECT_TRUE(dump["build"].is_string()) << dump.dump();
  EXPECT_TRUE(dump["platform"].is_string()) << dump.dump();
}

TEST_F(GameSceneRunTest, AStartADayLaterRefreshesTheDailyMissionsAndAnEarlierOneDoesNot) {
  ASSERT_EQ(Start(kOpenAndDump).exitCode, 0);
  const std::string firstRefresh = SavedMember("GameLastPlayed");
  ASSERT_FALSE(firstRefresh.empty()) << SaveText();

  // The splash holds the game scene back for seconds, so the clock moves before the missions are read.
  const ProgramRun sameDay = Start(kOpenAndDump);
  ASSERT_EQ(sameDay.exitCode, 0) << sameDay.err;
  EXPECT_EQ(SavedMember("GameLastPlayed"), firstRefresh) << "no refresh within the day";

  const ProgramRun nextDay = Start(std::string("clock +24\n") + kOpenAndDump);
  ASSERT_EQ(nextDay.exitCode, 0) << nextDay.err;
  const std::string secondRefresh = SavedMember("GameLastPlayed");
  EXPECT_NE(secondRefresh, firstRefresh) << "refreshed a day later";
  // "MM/dd/yyyy ...": the stamp is of the next day (or, at a month's end, a later month).
  EXPECT_NE(secondRefresh.substr(0, 5), firstRefresh.substr(0, 5)) << firstRefresh << " then " << secondRefresh;
  ASSERT_EQ(nextDay.dumps.size(), 1u);
  EXPECT_EQ(nextDay.dumps[0]["mission"]["type"], "Mission1");
  EXPECT_EQ(nextDay.dumps[0]["mission"]["counter"], 0);
}

TEST_F(GameSceneRunTest, ASaveWhoseCoinsWereEditedOpensAsHacked) {
  ASSERT_EQ(Start(kOpenAndDump).exitCode, 0);
  ASSERT_NO_FATAL_FAILURE(EditTheCoins());

  const ProgramRun run = Start(kOpenAndDump);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 1u) << run.err;
  EXPECT_EQ(run.dumps[0]["hacked"], true);
}

TEST_F(GameSceneRunTest, AHackedSaveShowsAMessageThatNeitherTheBackKeyNorTheBackdropNorOKCloses) {
  ASSERT_EQ(Start(kOpenAndDump).exitCode, 0);
  ASSERT_NO_FATAL_FAILURE(EditTheCoins());

  // The back key, then a tap beside the panel (on the backdrop), then a look.
  const ProgramRun run = Start(std::string(kOpenAndDump) + "back\nwait 0.3\ntap-at 540 200\nwait 0.3\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 2u) << run.err;
  for (const nlohmann::json& dump : run.dumps) {
    EXPECT_EQ(dump["screens"], nlohmann::json::parse(R"(["Display","Info"])")) << dump.dump();
    EXPECT_EQ(dump["screen"], "Info");
    EXPECT_EQ(dump["dialog"],
              nlohmann::json::parse(R"({"title":"Hacked","text":"Change save file back to original data!"})"));
    for (const auto& name : dump["ui"]) {
      EXPECT_NE(name, "Info OK Button") << "OK stays unclickable";
      EXPECT_NE(name, "UI Background") << "the backdrop's button is off";
    }
  }

  const ProgramRun ok = Start(std::string(kOpenAndDump) + "tap Info OK Button\n");
  EXPECT_NE(ok.exitCode, 0);
  EXPECT_NE(ok.err.find("is not interactable"), std::string::npos) << ok.err;
}
