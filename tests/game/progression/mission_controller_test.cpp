// The mission chain: the daily refresh and its hour rule, drawn targets,
// counting (set, add, ignore), completion moving the chain one step whatever
// mission completed, clamping, the per-game reset, claims, the full reset of
// the save record, the dump field and a broken asset.
#include "game/progression/mission_controller.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/dump_registry.h"
#include "game/progression/mission_data.h"
#include "tests/game/progression/mission_fixture.h"

namespace {

using game::MissionController;

// The two half-hour cases tell the rounding rule apart: 23.5 goes up to 24 and 22.5 goes down to
// 22, where rounding halves away from zero would give 23. A time three hours in the future gives
// -3, not an error or a clamped 0.
TEST(MissionHoursTest, HoursSinceTheLastRefreshRoundHalfToEven) {
  const engine::DateTime now(2026, 12, 23, 12, 0, 0);
  // This test has no fixture to restore the clock, so it switches back to system time itself at
  // the end; a clock left fixed would carry over into later tests.
  engine::Clock::SetFixed(now);
  struct Case {
    double hoursAgo;
    std::int64_t rounded;
  };
  for (const Case& c : {Case{23.4, 23}, Case{23.5, 24}, Case{22.5, 22}, Case{0.0, 0}, Case{24.0, 24}, Case{-3.0, -3}}) {
    // The time passes through its text form because that is how the save record stores it. The
    // hours used here come to whole seconds, for example 23.4 hours is 84240 seconds.
    const std::string last = (now - engine::TimeSpan::FromHours(c.hoursAgo)).ToString();
    EXPECT_EQ(MissionController::RoundedHoursSinceRefresh(last), c.rounded) << c.hoursAgo;
  }
  EXPECT_GT(MissionController::RoundedHoursSinceRefresh("not a time"), 23) << "an unreadable time is long ago";
  EXPECT_GT(MissionController::RoundedHoursSinceRefresh("03/27/2001 04:13:10 PM"), 23);
  engine::Clock::UseSystemTime();
}

// The refresh runs when the rounded hours exceed 23. So 23.4 rounds to 23 and leaves the save
// alone, while 23.5 rounds to 24 and refreshes.
TEST_F(MissionTest, TheRefreshAtCreationRunsFromTwentyThreeAndAHalfHours) {
  struct Case {
    double hoursAgo;
    bool refreshes;
  };
  for (const Case& c : {Case{23.4, false}, Case{23.5, true}, Case{22.5, false}, Case{30.0, true}}) {
    SCOPED_TRACE(c.hoursAgo);
    // Each case needs its own engine and controllers, so the fixture is taken down and set up
    // again by hand, including the engine that was made before the first case.
    TearDown();
    SetUp();
    const std::string last = (kNow - engine::TimeSpan::FromHours(c.hoursAgo)).ToString();
    MissionController& missions = StartMissions([&](game::SaveGameData& save) {
      save.GameLastPlayed = last;
      save.CurrentMissionType = 2;
      save.MissionCounterArray[2] = 3;
      // Mission8 is not the current mission, so its counter shows that a refresh clears progress
      // across the missions and not just at the current one.
      save.MissionCounterArray[7] = 4;
    });
    EXPECT_EQ(Save().GameLastPlayed, c.refreshes ? kNow.ToString() : last);
    EXPECT_EQ(SavedCounter(MissionType::Mission8), c.refreshes ? 0 : 4);
    EXPECT_EQ(missions.CurrentMissionType(), c.refreshes ? MissionType::Mission1 : MissionType::Mission3)
        << "the refresh puts Mission1 into the save before the start reads it";
  }
}

TEST_F(MissionTest, ANeverSetTimeRefreshesAtTheFirstStart) {
  // The fixture stamps the save with the present time to prevent a refresh, so the old date has to
  // be put in through this callback, which runs after that stamp.
  StartMissions([](game::SaveGameData& save) { save.GameLastPlayed = "03/27/2001 04:13:10 PM"; });
  EXPECT_EQ(Save().GameLastPlayed, kNow.ToString());
}

TEST_F(MissionTest, RefreshedTargetsCoverTheWholeRangeAndNothingOutside) {
  MissionController& missions = StartMissions();
  std::set<int> seen;
  for (int refresh = 0; refresh < 40; ++refresh) {
    // The clock stands still here and each call still draws new targets: the hour rule guards the
    // refresh at creation, not a direct call.
    missions.RefreshDailyMissions();
    for (const auto& [type, record] : _missionAsset->MissionDictionary) {
      // The bounds are the fixture's average of 5 less and plus its variance of 2. Forty refreshes
      // of fifty missions make 2000 draws over five values, so missing one by chance is
      // practically impossible, and the engine's fixed seed keeps the result repeatable.
      ASSERT_GE(record.MaxCounter, 3);
      ASSERT_LE(record.MaxCounter, 7);
      seen.insert(record.MaxCounter);
    }
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7})) << "both ends of the range are drawn";
}

// The current mission is held twice, in the save and in the controller. A refresh sets the save's
// copy to 0 but leaves the controller's at Mission4, so the two differ until the next start or
// until the controller moves on and writes its own value back.
TEST_F(MissionTest, ARefreshClearsCountersButKeepsClaimsAndTheControllersCurrentMission) {
  MissionController& missions = StartMissions([](game::SaveGameData& save) {
    save.CurrentMissionType = 3;
    save.MissionClaimedCounterArray[0] = 1;
    save.MissionClaimedCounterArray[2] = 1;
    save.MissionCounterArray[3] = 2;
  });
  // Moving the clock a day on makes the refresh's time stamp differ from the one the fixture wrote
  // at the start.
  engine::Clock::Advance(engine::TimeSpan(24, 0, 0));
  missions.RefreshDailyMissions();
  EXPECT_EQ(Save().MissionClaimedCounterArray[0], 1);
  EXPECT_EQ(Save().MissionClaimedCounterArray[2], 1);
  EXPECT_EQ(SavedCounter(MissionType::Mission4), 0);
  EXPECT_EQ(Record(MissionType::Mission4).CurrentCounter, 0);
  EXPECT_EQ(Save().CurrentMissionType, 0);
  EXPECT_EQ(Save().GameLastPlayed, (kNow + engine::TimeSpan(24, 0, 0)).ToString());
  EXPECT_EQ(missions.CurrentMissionType(), MissionType::Mission4) << "picked up at the next start only";
  missions.SetToNextMission();
  // The controller counts on from its own index 3, giving 4; counting from the save's 0 would have
  // given 1.
  EXPECT_EQ(Save().CurrentMissionType, 4) << "its own value + 1 goes back to the save";
}

// The steps share one controller, so each expected value builds on the one before: 4, 0, 0 + 2 =
// 2, 2 + 1 = 3, then 1. All stay below the target of 5, because a completed mission would ignore
// further reports.
TEST_F(MissionTest, CountingSetsAddsAndLowers) {
  MissionController& missions = StartMissions();
  struct Step {
    CounterType kind;
    int amount;
    int expected;
  };
  // Mission3 is the streak: a broken streak sets it back.
  for (const Step& s :
       {Step{kSetTo, 4, 4}, Step{kSetTo, 0, 0}, Step{kAddTo, 2, 2}, Step{kAddTo, 1, 3}, Step{kSetTo, 1, 1}}) {
    missions.UpdateMissionCounter(MissionType::Mission3, s.amount, s.kind);
    EXPECT_EQ(Record(MissionType::Mission3).CurrentCounter, s.expected);
    EXPECT_EQ(SavedCounter(MissionType::Mission3), s.expected);
  }
  EXPECT_EQ(missions.CurrentMissionType(), MissionType::Mission1) << "nothing completed";
  EXPECT_FALSE(missions.MissionCompleteDuringGameplay());
}

// Mission3 reaches its target while Mission1 is current. The chain goes from Mission1 to Mission2,
// not to Mission4, and the 3 already counted for Mission2 is cleared as it becomes current.
TEST_F(MissionTest, CompletingALaterMissionMovesTheChainOneStepAndResetsTheNewCurrent) {
  MissionController& missions = StartMissions([](game::SaveGameData& save) { save.MissionCounterArray[1] = 3; });
  ASSERT_EQ(Record(MissionType::Mission2).CurrentCounter, 3);
  int counted = 0;
  missions.SetMissionCountedListener([&] { ++counted; });

  missions.UpdateMissionCounter(MissionType::Mission3, 5, kSetTo);

  EXPECT_EQ(missions.CurrentMissionType(), MissionType::Mission2);
  EXPECT_EQ(Save().CurrentMissionType, 1);
  EXPECT_EQ(Record(MissionType::Mission2).CurrentCounter, 0);
  EXPECT_EQ(SavedCounter(MissionType::Mission2), 0);
  EXPECT_EQ(SavedCounter(MissionType::Mission3), 5) << "the completed mission keeps its progress";
  EXPECT_TRUE(missions.MissionCompleteDuringGameplay());
  // The addresses are compared: the controller hands out the record inside the shared asset, so
  // counter changes show through this pointer.
  EXPECT_EQ(missions.CurrentMissionData(), &Record(MissionType::Mission2));
  EXPECT_EQ(counted, 1);

  missions.UpdateMissionCounter(MissionType::Mission3, 2, kSetTo);
  EXPECT_EQ(SavedCounter(MissionType::Mission3), 5) << "a mission at its target ignores reports";
  EXPECT_EQ(missions.CurrentMissionType(), MissionType::Mission2);
  EXPECT_EQ(counted, 1) << "an ignored report is not counted";

  // The flag reports a completion during the game and is cleared by this separate call.
  missions.ResetMissionCompleteDuringGameplay();
  EXPECT_FALSE(missions.MissionCompleteDuringGameplay());
}

// The fixture's chain ends at Mission10, which still counts. A report of 9 to Mission11 would be
// enough to complete it, yet nothing is stored.
TEST_F(MissionTest, ReportsAfterTheLastMissionAreIgnored) {
  MissionController& missions = StartMissions();
  missions.UpdateMissionCounter(MissionType::Mission11, 9, kSetTo);
  missions.UpdateMissionCounter(MissionType::Mission10, 2, kSetTo);
  EXPECT_EQ(SavedCounter(MissionType::Mission11), 0);
  EXPECT_EQ(SavedCounter(MissionType::Mission10), 2);
}

TEST_F(MissionTest, TheLastMissionCompletingMovesPastTheChainAndCountingStops) {
  // The save holds a zero-based index, so 9 is Mission10, the last of the chain. Completing it
  // leaves the current mission at Mission11, which serves as the mark for a finished chain.
  MissionController& missions = StartMissions([](game::SaveGameData& save) { save.CurrentMissionType = 9; });
  missions.UpdateMissionCounter(MissionType::Mission10, 5, kSetTo);
  EXPECT_EQ(missions.CurrentMissionType(), MissionType::Mission11);
  missions.UpdateMissionCounter(MissionType::Mission11, 5, kSetTo);
  EXPECT_EQ(missions.CurrentMissionType(), MissionType::Mission11);
}

// Missions finish out of order: one left behind that finishes after the chain's
// end must not carry the current mission on into missions that are not shown.
TEST_F(MissionTest, PastTheLastMissionTheChainStaysWhenAnEarlierOneFinishes) {
  MissionController& missions = StartMissions([](game::SaveGameData& save) { save.CurrentMissionType = 10; });
  ASSERT_EQ(missions.CurrentMissionType(), MissionType::Mission11);
  // The report far exceeds the target, so the stored counter is cut to 5. Mission5 completes, but
  // the current mission must stay where it is.
  missions.UpdateMissionCounter(MissionType::Mission5, 1000, kSetTo);
  EXPECT_EQ(SavedCounter(MissionType::Mission5), Record(MissionType::Mission5).MaxCounter) << "it still counts";
  EXPECT_EQ(missions.CurrentMissionType(), MissionType::Mission11);
  EXPECT_EQ(Save().CurrentMissionType, 10);
}

TEST_F(MissionTest, AtMissionFiftyThereIsNoNextMission) {
  // Index 49 is Mission50, the highest mission there is. Both ways of moving on must leave it in
  // place, in the controller and in the save, as 50 would name no mission.
  MissionController& missions = StartMissions([](game::SaveGameData& save) { save.CurrentMissionType = 49; });
  missions.SetToNextMissionAndResetMission();
  missions.SetToNextMission();
  EXPECT_EQ(missions.CurrentMissionType(), MissionType::Mission50);
  EXPECT_EQ(Save().CurrentMissionType, 49);
}

// The start copies 9 over a target of 5 as it is, because Mission6 is not current and so is not
// tested for completion then. CurrentMissionDone accepts any mission, and asking it also changes
// state: it cuts the counter to 5 in both the record and the save.
TEST_F(MissionTest, ACounterAboveItsTargetIsClampedAtTheCompletionTest) {
  MissionController& missions = StartMissions([](game::SaveGameData& save) { save.MissionCounterArray[5] = 9; });
  EXPECT_EQ(SavedCounter(MissionType::Mission6), 9) << "copied unclamped at start";
  EXPECT_TRUE(missions.CurrentMissionDone(MissionType::Mission6));
  EXPECT_EQ(SavedCounter(MissionType::Mission6), 5);
  EXPECT_EQ(Record(MissionType::Mission6).CurrentCounter, 5);
  EXPECT_FALSE(missions.CurrentMissionDone(MissionType::Mission7));
}

// The start tests the current mission for completion. Mission3's 8 is cut to its target of 5, the
// chain moves one step, and Mission4 loses its saved 4, which leaves it unfinished.
TEST_F(MissionTest, AStartOnAFinishedMissionMovesOnAndClampsIt) {
  MissionController& missions = StartMissions([](game::SaveGameData& save) {
    save.CurrentMissionType = 2;
    save.MissionCounterArray[2] = 8;
    save.MissionCounterArray[3] = 4;
  });
  EXPECT_EQ(missions.CurrentMissionType(), MissionType::Mission4);
  EXPECT_EQ(SavedCounter(MissionType::Mission3), 5);
  EXPECT_EQ(SavedCounter(MissionType::Mission4), 0) << "the new current mission starts from 0";
  EXPECT_EQ(missions.CurrentMissionData(), &Record(MissionType::Mission4));
}

// The reset needs three things at once: the mission is current, it is in the reset list, and it is
// below its target. The cases break one condition at a time, and the last two differ only in the
// counter, 5 against 3.
TEST_F(MissionTest, ThePerGameResetTouchesOnlyACurrentListedUnfinishedMission) {
  struct Case {
    const char* name;
    int current;
    std::vector<MissionType> resetList;
    MissionType last;
    int counter;
    int expected;
  };
  const Case cases[] = {
      {"current and listed", 1, {MissionType::Mission2}, MissionType::Mission10, 3, 0},
      {"listed, not current", 2, {MissionType::Mission2}, MissionType::Mission10, 3, 3},
      {"current, not listed", 1, {MissionType::Mission4}, MissionType::Mission10, 3, 3},
      {"the last, finished", 1, {MissionType::Mission2}, MissionType::Mission2, 5, 5},
      {"the last, unfinished", 1, {MissionType::Mission2}, MissionType::Mission2, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    game::MissionAsset asset = SmallAsset();
    asset.ResetMissionGroupOnGameplayList = c.resetList;
    asset.LastMissionType = c.last;
    MissionController& missions =
        StartMissions([&](game::SaveGameData& save) { save.CurrentMissionType = c.current; }, asset);
    const auto current = static_cast<MissionType>(c.current);
    // Straight into the record and the save: a finished last mission stays current.
    Record(current).CurrentCounter = c.counter;
    // The record and the save each hold the counter, so both are set before the reset and both are
    // checked after it; a reset of only one would leave them disagreeing.
    Save().MissionCounterArray[static_cast<std::size_t>(c.current)] = c.counter;
    missions.ResetCurrentMissionCheckOnGameplay();
    EXPECT_EQ(Record(current).CurrentCounter, c.expected);
    EXPECT_EQ(SavedCounter(current), c.expected);
  }
}

// With index 2 current, only the claims at 0 and 1 matter: one of them missing is enough for true,
// and an extra claim on the current mission changes nothing. At index 0 there is no earlier
// mission, so the answer is false.
TEST_F(MissionTest, UnclaimedMeansAMissionBeforeTheCurrentOneWithoutItsClaim) {
  struct Case {
    int current;
    std::vector<int> claimed;
    bool unclaimed;
  };
  const Case cases[] = {{0, {}, false}, {2, {}, true}, {2, {0}, true}, {2, {0, 1}, false}, {2, {0, 1, 2}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    TearDown();
    SetUp();
    MissionController& missions = StartMissions([&](game::SaveGameData& save) {
      save.CurrentMissionType = c.current;
      for (int i : c.claimed) save.MissionClaimedCounterArray[static_cast<std::size_t>(i)] = 1;
    });
    EXPECT_EQ(missions.IsMissionUnclaimed(), c.unclaimed);
  }
}

// Only the save record is told to reset, yet the controller's current mission and the asset's
// records must follow. Both saved counters are below 5, so the start leaves the chain at Mission5
// and the reset has something to undo.
TEST_F(MissionTest, TheSaveRecordsResetRestartsTheChainAtMissionOne) {
  MissionController& missions = StartMissions([](game::SaveGameData& save) {
    save.CurrentMissionType = 4;
    save.MissionCounterArray[4] = 3;
    save.MissionCounterArray[8] = 2;
  });
  Save().ResetGame();
  EXPECT_EQ(missions.CurrentMissionType(), MissionType::Mission1);
  EXPECT_EQ(missions.CurrentMissionData(), &Record(MissionType::Mission1));
  EXPECT_EQ(Record(MissionType::Mission5).CurrentCounter, 0);
  EXPECT_EQ(Record(MissionType::Mission9).CurrentCounter, 0);
  EXPECT_EQ(Save().CurrentMissionType, 0);
}

TEST_F(MissionTest, TheDumpShowsTheCurrentMission) {
  StartMissions([](game::SaveGameData& save) {
    save.CurrentMissionType = 2;
    save.MissionCounterArray[2] = 3;
  });
  const engine::DumpValue* mission = engine::DumpRegistry::Current().Read("mission");
  // The pointer is null when no such field is registered, so the test has to end here before
  // reading through it.
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->ToJson(), R"({"type":"Mission3","counter":3,"max":5})");
}

TEST_F(MissionTest, AnIncompleteAssetIsReportedAndTheSaveKeepsItsProgress) {
  game::MissionAsset asset = SmallAsset();
  // Mission17 lies beyond the chain's end at Mission10, so this shows that the whole dictionary
  // must be complete, not just the missions that can be played.
  asset.MissionDictionary.erase(MissionType::Mission17);
  MissionController& missions = StartMissions(
      [](game::SaveGameData& save) {
        // With a complete asset this old date would cause a refresh and the report of 5 would
        // complete Mission3. Both must be held back, so that a broken asset cannot wipe or advance
        // saved progress.
        save.GameLastPlayed = "03/27/2001 04:13:10 PM";
        save.MissionCounterArray[2] = 3;
      },
      asset);
  missions.UpdateMissionCounter(MissionType::Mission3, 5, kSetTo);
  EXPECT_EQ(SavedCounter(MissionType::Mission3), 3);
  EXPECT_EQ(Save().GameLastPlayed, "03/27/2001 04:13:10 PM") << "no refresh from a broken asset";
  bool reported = false;
  // The error must name the missing mission. Every log entry is searched, since other messages may
  // come before or after it.
  for (const auto& entry : _log.Entries())
    reported |= entry.type == engine::LogType::Error && entry.message.find("Mission17") != std::string::npos;
  EXPECT_TRUE(reported);
}

// Each '#' is replaced by MaxCounter, however many there are. A text without one comes back
// unchanged, and a negative target is written with its sign.
TEST(MissionDataTest, EveryHashShowsTheTarget) {
  struct Case {
    const char* content;
    int max;
    const char* text;
  };
  for (const Case& c : {Case{"Score # points", 250, "Score 250 points"}, Case{"# and #", 3, "3 and 3"},
                        Case{"no target", 3, "no target"}, Case{"#", -1, "-1"}}) {
    game::MissionData record;
    record.Content = c.content;
    record.MaxCounter = c.max;
    EXPECT_EQ(record.Text(), c.text);
  }
}

}  // namespace
