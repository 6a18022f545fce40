// The fairness modifier: geometric steps up after weak games and down after good
// ones, restarting when the direction turns, clamped, saved after each game; and
// the step base that the run length and the maximum size.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/lifecycle.h"
#include "game/gameplay/fairness_controller.h"
#include "tests/game/save/save_fixture.h"

using game::FairnessController;

namespace {

// Works out the total of a run separately from the controller: 0.001 times the sum of base^0 to
// base^n, which is n + 1 terms. For base 2 and n = 7 that is 0.001 x 255 = 0.255.
float SizingSum(float base, int n) {
  float sum = 0;
  for (int power = 0; power <= n; ++power) sum += std::pow(base, static_cast<float>(power));
  return 0.001f * sum;
}

}  // namespace

// Plays games against a real save record: GameEnds writes the score there, AdjustFairness reads it
// and moves AlphaModifier in the same record, and the tests read the result back. Restart stands
// for a new launch and returns a new save controller, so _save has to be assigned again before a
// fairness controller is started or a game is played.
class FairnessTest : public SaveGameTest {
 protected:
  // A controller configured as a scene would, before it wakes.
  FairnessController& StartFairness(int targetScore) {
    // Waking is put off until this scope ends on return, so the controller already has its target
    // score when it wakes.
    engine::DeferAwakeScope asSceneBuilding;
    auto& fairness = engine::GameObject::Create("Fairness Controller").AddComponent<FairnessController>();
    fairness._targetScore = targetScore;
    return fairness;
  }
  // One game ends with this score and the game-over screen adjusts.
  void GameEnds(FairnessController& fairness, int score) {
    _save->SaveGameData().Score = score;
    fairness.AdjustFairness();
  }

  // Objects marked by Destroy are gone after this step.
  static void NewFrame() { engine::Engine::Current().Step(1.0 / 60.0); }

  void SetUp() override {
    SaveGameTest::SetUp();
    // The base fixture has to be set up first, since the save controller is made in its world.
    _save = &StartController();
  }

  // Not owned; it points into the current run and goes stale at Restart.
  game::SaveGameController* _save = nullptr;
};

TEST(FairnessBaseTest, TheBaseIsTheSmallestTenthThatReachesTheMaximum) {
  struct Case {
    int games;
    float maximum;
  };
  // For 3 games and 0.2 the base is 5.5: 1 + 5.5 + 30.25 + 166.4 = 203 thousandths, while 5.4
  // gives just 193. A single game needs 1 + base to reach 200, so about 199.
  for (const Case& c :
       {Case{7, 0.2f}, Case{3, 0.2f}, Case{1, 0.2f}, Case{10, 0.5f}, Case{7, 0.0009f} /* the first tenth already */}) {
    SCOPED_TRACE(testing::Message() << c.games << " games, maximum " << c.maximum);
    const float base = FairnessController::CalculateBase(c.games, c.maximum);
    EXPECT_GE(SizingSum(base, c.games), c.maximum) << "base " << base << " reaches the maximum";
    // Skipped for a base of 0.1, where one tenth less is 0. The term base^0 alone is worth 0.001
    // and already covers a maximum of 0.0009, so the check would not hold.
    if (base > 0.15f) {
      EXPECT_LT(SizingSum(base - 0.1f, c.games), c.maximum) << "one tenth less would not";
    }
    // Tenths added up in single precision drift a little from exact multiples.
    EXPECT_NEAR(std::round(base * 10.0f), base * 10.0f, 0.05f) << "a multiple of 0.1";
  }
  EXPECT_NEAR(FairnessController::CalculateBase(7, 0.2f), 2.0f, 1e-5f) << "the defaults: 255 x 0.001 >= 0.2";
}

// Without a positive run length and a positive maximum there is nothing to search for, and the
// answer is exactly 0.
TEST(FairnessBaseTest, NoRunOrNoMaximumGivesNoBase) {
  struct Case {
    int games;
    float maximum;
  };
  for (const Case& c : {Case{0, 0.2f}, Case{-3, 0.2f}, Case{7, 0.0f}, Case{7, -0.1f}}) {
    SCOPED_TRACE(testing::Message() << c.games << " games, maximum " << c.maximum);
    EXPECT_EQ(FairnessController::CalculateBase(c.games, c.maximum), 0.0f);
  }
}

// The search climbs by 0.1, but a float of 2,097,152 or more has neighbours at least 0.25 apart,
// so adding 0.1 no longer changes it. The search has to give up there at the latest, with one
// warning and the finite base it had reached.
TEST(FairnessBaseTest, AMaximumOutOfReachEndsWithAWarningInsteadOfLoopingForever) {
  testsupport::LogCapture log;
  // One game: the base itself would have to reach 10^13, where single precision no longer moves by 0.1.
  const float base = FairnessController::CalculateBase(1, 1e10f);
  EXPECT_TRUE(std::isfinite(base));
  EXPECT_GT(base, 1e5f);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

// A score equal to the target counts as a good game: 99 raises the modifier and 100 lowers it.
TEST_F(FairnessTest, StepsGrowWithARunAndRestartWhenTheDirectionTurns) {
  struct Game {
    int score;
    float change;
  };
  struct Case {
    const char* name;
    float start;
    std::vector<Game> games;
  };
  // With the default base 2 a step is 0.001 x 2^run. The changes fit a signed count: a turn sets
  // it to 0, for a step of 0.001, and from 0 either direction moves on to 1. That is why the last
  // weak game of the final case adds 0.002 and not 0.001. Good runs start at 0.1 to stay clear of
  // the lower limit.
  const Case cases[] = {
      {"weak games from a fresh start", 0.0f, {{50, 0.002f}, {0, 0.004f}, {99, 0.008f}, {10, 0.016f}}},
      {"good games after three weak ones",
       0.0f,
       {{50, 0.002f}, {50, 0.004f}, {50, 0.008f}, {100, -0.001f}, {250, -0.002f}}},
      {"good games from a fresh start", 0.1f, {{100, -0.002f}, {100, -0.004f}, {100, -0.008f}}},
      {"weak games after good ones", 0.1f, {{100, -0.002f}, {120, -0.004f}, {20, 0.001f}, {20, 0.002f}, {0, 0.004f}}},
      {"a good game between weak ones", 0.0f, {{50, 0.002f}, {100, -0.001f}, {50, 0.002f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new launch for each case, so that no run is carried over from the one before.
    _save = &Restart();
    FairnessController& fairness = StartFairness(100);
    _save->SaveGameData().AlphaModifier = c.start;  // the last case's games are on the disk
    float expected = c.start;
    for (std::size_t i = 0; i < c.games.size(); ++i) {
      expected += c.games[i].change;
      GameEnds(fairness, c.games[i].score);
      EXPECT_NEAR(_save->SaveGameData().AlphaModifier, expected, 1e-6f) << "after game " << i + 1;
    }
  }
}

// Weak steps of 0.002, 0.004 and so on add up to 0.126 after six games; the seventh would add
// 0.128 and pass 0.2, so it stops there. The good run mirrors this down to 0. The single games
// overshoot by one step: 0.199 + 0.002 and 0.0005 - 0.002.
TEST_F(FairnessTest, TheModifierStaysWithinZeroAndTheMaximum) {
  struct Case {
    const char* name;
    float start;
    int score;
    int games;
    float expected;
  };
  const Case cases[] = {
      {"a long weak run stops at the maximum", 0.0f, 10, 12, 0.2f},
      {"a weak game near the top", 0.199f, 10, 1, 0.2f},
      {"a long good run stops at zero", 0.2f, 500, 12, 0.0f},
      {"a good game near the bottom", 0.0005f, 500, 1, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _save = &Restart();
    FairnessController& fairness = StartFairness(100);
    _save->SaveGameData().AlphaModifier = c.start;
    for (int i = 0; i < c.games; ++i) {
      GameEnds(fairness, c.score);
      // Checked after each game and not just at the end, since the limits have to hold throughout
      // the run.
      EXPECT_GE(_save->SaveGameData().AlphaModifier, 0.0f);
      EXPECT_LE(_save->SaveGameData().AlphaModifier, 0.2f);
    }
    EXPECT_FLOAT_EQ(_save->SaveGameData().AlphaModifier, c.expected);
  }
}

// The modifier outlives a launch but the run count does not. Had the run gone on, the third weak
// game would add 0.008 instead of 0.002.
TEST_F(FairnessTest, EveryAdjustmentIsSavedAndTheRunStartsAgainWithTheNextLaunch) {
  FairnessController& fairness = StartFairness(100);
  GameEnds(fairness, 10);
  GameEnds(fairness, 10);  // 0.002 + 0.004
  _save = &Restart();
  EXPECT_NEAR(_save->SaveGameData().AlphaModifier, 0.006f, 1e-6f) << "the modifier is on the disk";

  FairnessController& next = StartFairness(100);
  GameEnds(next, 10);
  EXPECT_NEAR(_save->SaveGameData().AlphaModifier, 0.008f, 1e-6f) << "a new launch's first weak game adds 0.002";
}

TEST_F(FairnessTest, WithoutATargetNothingChangesAndNothingIsSaved) {
  for (int target : {0, -5}) {
    SCOPED_TRACE(target);
    _save = &Restart();
    // Taken before the modifier is changed in memory. A save would write the 0.05 and so alter
    // this text. The two scores cover both directions.
    const std::string before = FileText();
    FairnessController& fairness = StartFairness(target);
    _save->SaveGameData().AlphaModifier = 0.05f;
    GameEnds(fairness, 10);
    GameEnds(fairness, 1000);
    EXPECT_FLOAT_EQ(_save->SaveGameData().AlphaModifier, 0.05f);
    EXPECT_EQ(FileText(), before) << "no save by the fairness controller";
  }
}

// The newcomer gives way, and Instance stays with the first. The step of 0.004 shows that the
// first one's run was not reset, which would have given 0.002 again.
TEST_F(FairnessTest, ASecondControllerGoesAndTheFirstKeepsItsRun) {
  FairnessController& first = StartFairness(100);
  GameEnds(first, 10);  // +0.002, run of 1
  FairnessController& second = StartFairness(100);
  // A handle can still be asked whether its object lives after the object is gone, when the plain
  // reference can no longer be used.
  engine::Handle<engine::GameObject> secondObject(second.gameObject());
  EXPECT_EQ(FairnessController::Instance, &first);
  GameEnds(*FairnessController::Instance, 10);  // +0.004, run of 2
  EXPECT_NEAR(_save->SaveGameData().AlphaModifier, 0.006f, 1e-6f);
  NewFrame();
  EXPECT_FALSE(secondObject.Alive());
}

TEST_F(FairnessTest, WithoutASaveRecordTheGameIsReportedAndNothingBreaks) {
  FairnessController& fairness = StartFairness(100);
  engine::GameObject::Destroy(_save->gameObject());
  NewFrame();
  ASSERT_EQ(game::SaveGameController::Instance, nullptr);
  // Called directly because GameEnds would first write the score through _save, whose object no
  // longer exists.
  fairness.AdjustFairness();
  EXPECT_TRUE(Logged(engine::LogType::Error, "FairnessController - no save record"));
}
