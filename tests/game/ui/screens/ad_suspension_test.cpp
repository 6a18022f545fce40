// The hour without ads that a reward video buys: the game screen's per-frame
// step lifts it once the minutes since it began, rounded as a single-precision
// number with halves to the even neighbour, reach 60. So 59:31 (59.52 minutes)
// is an hour, 59:29 (59.48) is not, and the fraction of the current second
// does not count, as the stored text keeps none.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/format/clock.h"
#include "engine/format/date_time.h"
#include "engine/format/time_span.h"
#include "game/scenes/menu_screen_prefabs.h"
#include "game/services/game_controller.h"
#include "game/ui/screens/ui_game.h"
#include "tests/game/ui/screens/screen_fixture.h"

namespace screentest {
namespace {

using RewardType = game::UIGame::DisplayRewardVasedVideoAdType;

const engine::DateTime kNow(2026, 5, 14, 21, 30, 0);

struct MinutesCase {
  const char* name;
  engine::TimeSpan ago;
  std::int64_t minutes;
};

TEST(AdSuspensionMinutesTest, TheMinutesSinceTheSuspensionBeganRoundHalfToEven) {
  const MinutesCase cases[] = {
      {"59:29 is 59.48 minutes", engine::TimeSpan(0, 59, 29), 59},
      {"59:31 is 59.52 minutes", engine::TimeSpan(0, 59, 31), 60},
      {"59:30 is a half, to the even 60", engine::TimeSpan(0, 59, 30), 60},
      {"58:30 is a half, to the even 58", engine::TimeSpan(0, 58, 30), 58},
      {"59:29 and most of a second: the fraction is dropped", engine::TimeSpan(0, 0, 59, 29, 999), 59},
      {"just begun", engine::TimeSpan(0, 0, 0), 0},
      {"a clock put back since", engine::TimeSpan(0, -10, 0), -10},
  };
  for (const MinutesCase& c : cases) {
    // The start is stored as text, to the second; now may lie inside a second.
    EXPECT_EQ(game::UIGame::RoundedMinutesSince(kNow.ToString(), kNow + c.ago), c.minutes) << c.name;
  }
}

TEST(AdSuspensionMinutesTest, AnUnreadableStartCountsAsLongAgo) {
  EXPECT_GE(game::UIGame::RoundedMinutesSince("not a date", kNow), game::UIGame::kSuspensionMinutes);
}

// The game screen as the scene builds it, in the configuration that sells an
// hour without ads, with the clock fixed.
class AdSuspensionTest : public ScreenTest {
 protected:
  void BuildWith(RewardType type) {
    {
      engine::DeferAwakeScope asSceneBuilding;
      engine::GameObject::Create("Game Controller").AddComponent<game::GameController>();
      Build({UIType::Options, UIType::Credits, UIType::Shop, UIType::Mission, UIType::Tutorial, UIType::RateGame});
      engine::RectTransform& canvas = *_controller->gameObject().rectTransform();
      _game = &game::MenuScreenPrefabs::Build(canvas, *_controller, {"First Song"}).game;
      _game->_displayRewardVasedVideoAdType = type;
    }
    engine::Clock::SetFixed(kNow);
    Step();
  }

  void SuspendedSince(engine::TimeSpan ago) {
    game::SaveGameData& record = game::SaveGameController::Instance->SaveGameData();
    record.AdsTemporarilyDisabled = true;
    record.AdsTemporarilyDisabledTimeLeft = (kNow - ago).ToString();
  }
  bool Suspended() const { return game::SaveGameController::Instance->SaveGameData().AdsTemporarilyDisabled; }
  bool AdsButtonShown() const { return _game->_rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject->ActiveSelf(); }

  game::UIGame* _game = nullptr;
};

TEST_F(AdSuspensionTest, TheGameScreenLiftsTheSuspensionAtFiftyNineThirtyOneAndNotAtFiftyNineTwentyNine) {
  struct Case {
    const char* name;
    engine::TimeSpan ago;
    bool suspendedAfter;
  };
  const Case cases[] = {
      {"59:29", engine::TimeSpan(0, 59, 29), true},
      {"59:31", engine::TimeSpan(0, 59, 31), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewEngine();
    BuildWith(RewardType::AdsTemporarilyDisabled);
    SuspendedSince(c.ago);
    Step();
    EXPECT_EQ(Suspended(), c.suspendedAfter);
    EXPECT_FALSE(AdsButtonShown()) << "the button waits for the main menu to be on top";
  }
}

TEST_F(AdSuspensionTest, ALiftedSuspensionIsSavedAndTheButtonComesBackOnTheMainMenu) {
  BuildWith(RewardType::AdsTemporarilyDisabled);
  Stack({UIType::MainMenu});
  SuspendedSince(engine::TimeSpan(0, 59, 0));
  Step();
  EXPECT_TRUE(Suspended());
  EXPECT_FALSE(AdsButtonShown()) << "hidden while ads are off";
  engine::Clock::Advance(engine::TimeSpan(0, 0, 31));
  Step();
  EXPECT_FALSE(Suspended());
  game::SaveGameController::Instance->WaitUntilSaved();
  const auto saved = engine::TextFile::Read(_folder / "GameData.dat");
  ASSERT_TRUE(saved.Ok());
  EXPECT_NE(saved.Value().find("\"AdsTemporarilyDisabled\": false"), std::string::npos) << saved.Value();
  Step();
  EXPECT_TRUE(AdsButtonShown());
}

TEST_F(AdSuspensionTest, TheCoinsConfigurationLeavesASuspensionAsItIs) {
  BuildWith(RewardType::Currency);
  SuspendedSince(engine::TimeSpan(5, 0, 0));
  Step();
  EXPECT_TRUE(Suspended());
}

}  // namespace
}  // namespace screentest
