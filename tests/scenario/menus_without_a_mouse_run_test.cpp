// The menus through the real program with the keys and a (virtual) gamepad
// alone: the age gate filled in by the pad and by the keys, held ways that
// repeat at the key-repeat pace, a mission row below the list's visible part
// scrolled into view and claimed, and every screen's buttons within the
// focus's reach.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/format/clock.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/services/save/save_file_writer.h"
#include "game/services/save/save_game_controller.h"
#include "game/services/save/save_game_data.h"
#include "tests/scenario/in_game_run_fixture.h"
#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"

namespace {

using nlohmann::json;

int ThisYear() {
  const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  return static_cast<int>(today.year());
}

// `line` `times` times over.
std::string Times(int times, const std::string& line) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += line + "\n";
  return lines;
}

class MenusWithoutAMouseRunTest : public InGameRunTest {
 protected:
  // A first start: the age gate asks.
  ProgramRun AtTheAgeGate(const std::string& script) {
    return ProgramRun::Start(_folder.Path(), "--no-render --seed 5", std::string(playerscript::kAtAgeGate) + script,
                             ProgramRun::ScriptFrom::File, ProgramRun::SaveFrom::Fresh);
  }
  // An adult's save seven missions into the chain, each claimed, and the eighth's counter past any target:
  // its row, below the list's visible part, is ready to claim.
  void WriteSaveWithTheEighthMissionReady() {
    const std::filesystem::path file = _folder.Path() / "data" / std::string(game::SaveGameController::kFileName);
    std::filesystem::create_directories(file.parent_path());
    game::SaveGameData record;
    record.AgeRangeType = static_cast<int>(game::UIPrivacyController::AgeRangeType::EighteenAndOlder);
    record.CurrentMissionType = 7;
    for (int i = 0; i < 7; ++i) record.MissionClaimedCounterArray[static_cast<std::size_t>(i)] = 1;
    record.MissionCounterArray[7] = 100000;
    // Played just now: no daily refresh draws a new chain at the start.
    record.GameLastPlayed = engine::Clock::Now().ToString();
    std::ofstream(file, std::ios::binary) << game::SaveFileWriter::SignedText(record);
  }
};

TEST_F(MenusWithoutAMouseRunTest, TheAgeGateIsFilledInByThePadAlone) {
  const ProgramRun run = AtTheAgeGate(
      "pad on\n"
      "pad-button DpadDown\n"  // shows the focus on the month
      "pad-button A\n"         // the caption's prompt gives way to the first month
      + Times(3, "pad-button DpadRight") +
      "dump\n"
      "pad-button DpadDown\npad-button DpadLeft\n"  // the row below, then its first field: the day
      "pad-button A\n"                              // opens it
      "pad-button DpadDown\n"                       // from nothing, down: the top of the range
      "dump\n"
      "pad-button DpadUp\npad-button DpadUp\n"  // past the top round to 1, then 2
      "dump\n"
      "pad-button DpadRight\n"  // the day closes, the year beside it opens
      "pad-button DpadDown\n"   // the top of its range: this year
      "dump\n" +
      Times(3, "pad-button LeftShoulder") +  // ten years back a press
      "pad-button A\n"                       // closes it
      "dump\n" +
      Times(3, "pad-button DpadDown") +  // the consent, the policy link, Submit
      "dump\n"
      "pad-button A\n"
      "wait-until screen == MainMenu 5\n"
      "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 7u);
  EXPECT_EQ(run.dumps[0]["focus"], "Month Dropdown");
  EXPECT_EQ(run.dumps[0]["ageGateForm"]["month"], "April") << "January, then three steps on";
  EXPECT_EQ(run.dumps[1]["focus"], "Day Field");
  EXPECT_EQ(run.dumps[1]["ageGateForm"]["day"], "30") << "April's last day: the form's own rule";
  EXPECT_EQ(run.dumps[2]["ageGateForm"]["day"], "2");
  EXPECT_EQ(run.dumps[3]["focus"], "Year Field");
  EXPECT_EQ(run.dumps[3]["ageGateForm"]["year"], std::to_string(ThisYear()));
  EXPECT_EQ(run.dumps[4]["ageGateForm"]["year"], std::to_string(ThisYear() - 30));
  EXPECT_EQ(run.dumps[4]["ageGateForm"]["submit"], true) << "a whole date: Submit answers";
  EXPECT_EQ(run.dumps[5]["focus"], "Privacy Submit Button");
  EXPECT_EQ(run.dumps[6]["ageRange"], "EighteenAndOlder");
  EXPECT_EQ(run.dumps[6]["optOut"], false) << "the consent was passed over, not switched";
}

TEST_F(MenusWithoutAMouseRunTest, TheKeysStepTheAgeGatesNumbersWithoutMovingTheFocus) {
  const ProgramRun run = AtTheAgeGate(
      "key Down\nkey Return\n"              // January
      "key Down\nkey Left\nkey Return\n" +  // the day, opened
      Times(3, "key Up") +
      "dump\n"
      "key Escape\n"  // closes it; the age gate has no way back
      "wait 0.5\n"
      "dump\n"
      "key Right\nkey Return\n"  // the year, opened
      "key Down\nkey Down\n"     // this year, then the one before
      "key Return\n"
      "dump\n"
      "key Tab\n"  // on to the consent
      "key Space\n"
      "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 4u);
  EXPECT_EQ(run.dumps[0]["focus"], "Day Field") << "up and down step the open field";
  EXPECT_EQ(run.dumps[0]["ageGateForm"]["day"], "3");
  EXPECT_EQ(run.dumps[1]["screen"], "Privacy");
  EXPECT_EQ(run.dumps[1]["focus"], "Day Field");
  EXPECT_EQ(run.dumps[2]["ageGateForm"]["year"], std::to_string(ThisYear() - 1));
  EXPECT_EQ(run.dumps[2]["ageGateForm"]["submit"], true);
  EXPECT_EQ(run.dumps[3]["focus"], "Personal Data Toggle");
  EXPECT_EQ(run.dumps[3]["optOut"], true) << "Space switched the consent off";
}

TEST_F(MenusWithoutAMouseRunTest, AFieldOpenedByATapStepsByTheKeysToo) {
  const ProgramRun run = AtTheAgeGate(
      "tap \"Year Field\"\n"
      "key Down\nkey Down\n"  // this year, then the one before
      "dump\n"
      "key Return\nwait 0.5\n"
      "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(run.dumps[0]["focus"], "Year Field") << "the keys work where the tap opened";
  EXPECT_EQ(run.dumps[0]["ageGateForm"]["year"], std::to_string(ThisYear() - 1));
  EXPECT_EQ(run.dumps[1]["ageGateForm"]["year"], std::to_string(ThisYear() - 1));
}

TEST_F(MenusWithoutAMouseRunTest, AHeldWayMovesTheFocusAgainAfterADelayThenAtASteadyPace) {
  // A press acts at once; held, again at 0.4 s and then every 0.1 s: 0.45 s held is two steps, 0.65 s four.
  const ProgramRun run = StartInGame(std::string(playerscript::kAtMenu) +
                                         "key Down\nkey Down\nkey Return\n"  // Missions
                                         "wait-until screen == Mission 5\nwait 1\n"
                                         "dump\n"  // the focus the menu showed goes on to the list's first row
                                         "key-down Down\nwait 0.45\nkey-up Down\ndump\n"
                                         "key-down Down\nwait 0.65\nkey-up Down\ndump\n"
                                         "pad on\npad-stick 0 -1\nwait 0.45\npad-stick 0 0\ndump\n"
                                         "key Escape\nwait-until screen == MainMenu 5\nwait 1\n"
                                         "key Right\nkey Return\n"  // Options
                                         "wait-until screen == Options 5\nwait 1\n"
                                         "key-down Left\nwait 0.45\nkey-up Left\ndump\n",
                                     "--build-type qa");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 5u);
  EXPECT_EQ(run.dumps[0]["focus"], "Mission Row 1");
  EXPECT_EQ(run.dumps[1]["focus"], "Mission Row 3");
  EXPECT_EQ(run.dumps[2]["focus"], "Mission Row 7");
  EXPECT_EQ(run.dumps[3]["focus"], "Mission Row 9") << "the stick held repeats as a key does";
  EXPECT_EQ(run.dumps[4]["focus"], "Music Slider");
  EXPECT_NEAR(run.dumps[4]["musicVolume"].get<double>(), 0.8, 1e-4) << "a held key steps the slider twice";
}

TEST_F(MenusWithoutAMouseRunTest, AWayHeldSinceBeforeAScreenCameMovesNothingThereUntilPressedAgain) {
  const ProgramRun run = StartInGame(std::string(playerscript::kAtTutorial) + "key Down\nkey Left\nkey Return\n" +
                                         playerscript::kUntilPlaying +
                                         "key-down Down\nwait 0.5\n"  // held through the song
                                         "key Escape\nwait-until screen == Pause 5\nwait 1\ndump\n"
                                         "key-up Down\nkey Down\ndump\n",
                                     "--build-type qa");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(run.dumps[0]["focus"], "Resume Button") << "the key held from the song moved nothing";
  EXPECT_EQ(run.dumps[1]["focus"], "Pause Menu Button") << "a new press does";
}

TEST_F(MenusWithoutAMouseRunTest, TheCreditsAreReadByScrollingTheirListThenDownGoesOnToTheButtons) {
  const ProgramRun run =
      StartInGame(std::string(playerscript::kAtMenu) + "key Down\n" + Times(3, "key Down") +
                  "key Return\nwait-until screen == Credits 5\nwait 1\n"
                  "dump\n" +
                  Times(3, "key Down") + "dump\n" + Times(40, "key Down") + "dump\n" + Times(3, "key Up") + "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 4u);
  EXPECT_EQ(run.dumps[0]["focus"], "Credits List") << "the screen opens on what it is there for";
  EXPECT_EQ(run.dumps[1]["focus"], "Credits List") << "down scrolls the list while it has more to show";
  EXPECT_EQ(run.dumps[2]["focus"], "Credits Back Button") << "past the list's end, on through its buttons";
  EXPECT_EQ(run.dumps[3]["focus"], "Credits List");
}

TEST_F(MenusWithoutAMouseRunTest, AMissionRowBelowTheListsVisiblePartIsScrolledIntoViewAndClaimed) {
  WriteSaveWithTheEighthMissionReady();
  const ProgramRun run = StartInGame(std::string(playerscript::kAtMenu) +
                                         "key Down\nkey Down\nkey Return\n"
                                         "wait-until screen == Mission 5\nwait 1\n"
                                         "dump\n" +
                                         Times(7, "key Down") + "wait 0.5\ndump\n" + "key Return\nwait 2\ndump\n",
                                     "--build-type qa");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_EQ(run.dumps[0]["missionRows"][7], "Ready") << run.dumps[0]["missionRows"];
  EXPECT_FALSE(ProgramRun::Reachable(run.dumps[0], "Mission Row 8")) << "below the visible part at first";
  EXPECT_EQ(run.dumps[1]["focus"], "Mission Row 8");
  EXPECT_TRUE(ProgramRun::Reachable(run.dumps[1], "Mission Row 8")) << run.dumps[1]["ui"];
  EXPECT_FALSE(ProgramRun::Reachable(run.dumps[1], "Mission Row 1")) << "the list scrolled, the top rows went";
  EXPECT_GT(run.dumps[2]["coins"].get<int>(), run.dumps[1]["coins"].get<int>()) << "Enter claimed the reward";
  EXPECT_EQ(run.dumps[2]["missionRows"][7], "Claimed");
}

// Each screen as the keys (and, for the continue offer, the pad) reach it: every button a finger could press
// there is one the focus can take, and the focus shows on one of them. The backdrop behind a dialog answers a
// tap too; the back key does what it does.
TEST_F(MenusWithoutAMouseRunTest, EveryButtonAFingerCouldPressTheFocusCanReach) {
  const ProgramRun run = StartInGame(
      std::string(playerscript::kAtMenu) +
          "key Down\ndump\n"                                                             // MainMenu
          "key Down\nkey Left\nkey Return\nwait-until screen == Shop 5\nwait 1\ndump\n"  // Shop
          "key Escape\nwait-until screen == MainMenu 5\nwait 1\n"
          "key Right\nkey Return\nwait-until screen == Mission 5\nwait 1\ndump\n"  // Mission
          "key Escape\nwait-until screen == MainMenu 5\nwait 1\n"
          "key Right\nkey Return\nwait-until screen == Options 5\nwait 1\ndump\n"  // Options
          "key Escape\nwait-until screen == MainMenu 5\nwait 1\n"
          "key Down\nkey Down\nkey Return\nwait-until screen == Credits 5\nwait 1\ndump\n"  // Credits
          "key Escape\nwait-until screen == MainMenu 5\nwait 1\n"
          "key Up\nkey Return\nwait-until screen == Confirm 5\nwait 1\ndump\n"  // the reward video's question
          "key Right\nkey Return\nwait-until screen == MainMenu 5\nwait 1\n"
          "key Escape\nwait-until screen == Confirm 5\nwait 1\ndump\n"  // the exit question
          "key Return\nwait-until screen == MainMenu 5\nwait 1\n" +
          Times(3, "key Up") +
          "key Return\nwait-until screen == Tutorial 5\nwait 1\ndump\n"  // Tutorial
          "key Down\nkey Left\nkey Return\n" +
          playerscript::kUntilPlaying +
          "key Escape\nwait-until screen == Pause 5\nwait 1\ndump\n"  // Pause
          "key Return\nwait-until screen == Game 5\n"
          "wait-until screen == GameContinue 120\nwait 1\ndump\n"  // the continue offer
          "pad on\npad-button DpadDown\npad-button A\n"
          "wait-until screen == GameOver 15\nwait 2\ndump\n",  // GameOver
      "--editor");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const char* const screens[] = {"MainMenu", "Shop",     "Mission", "Options",      "Credits", "Confirm",
                                 "Confirm",  "Tutorial", "Pause",   "GameContinue", "GameOver"};
  ASSERT_EQ(run.dumps.size(), std::size(screens));
  for (std::size_t i = 0; i < std::size(screens); ++i) {
    const json& dump = run.dumps[i];
    SCOPED_TRACE(std::string(screens[i]) + " " + dump["ui"].dump());
    EXPECT_EQ(dump["screen"], screens[i]);
    const std::set<std::string> focusable = dump["focusable"].get<std::set<std::string>>();
    for (const json& name : dump["ui"]) {
      if (name == "UI Background") continue;
      EXPECT_TRUE(focusable.contains(name.get<std::string>())) << name;
    }
    ASSERT_TRUE(dump["focus"].is_string()) << "the focus shows";
    EXPECT_TRUE(focusable.contains(dump["focus"].get<std::string>())) << dump["focus"];
  }
  EXPECT_EQ(run.dumps[3]["focus"], "Music Slider");
  EXPECT_TRUE(ProgramRun::Reachable(run.dumps[3], "Palette Button"));
  EXPECT_EQ(run.dumps[5]["focus"], "Confirm No Button");
  EXPECT_EQ(run.dumps[6]["focus"], "Confirm No Button")
      << "the exit question offers No first, though Yes answered the question before it";
  EXPECT_EQ(run.dumps[9]["focus"], "Continue Yes Button");
}

}  // namespace
