// The mission list: how rows look, when a tap claims, what a claim pays and
// sends, and how long each reward animation takes before the row reads "Claimed".
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "tests/game/ui/screens/progression_fixture.h"

namespace screentest {
namespace {

using Animation = game::Mission::CoinAnimationType;
using RowState = game::Mission::RowStateType;

// Plays claims on the mission rows against the world ProgressionTest builds. A test builds the
// chain, sets up missions through the asset and the save record, opens the screen, and then calls
// ClaimReward on a row directly, without pointer input. The payment is read from the record
// straight after the claim, while the row's passage from Claiming to Claimed needs frames stepped
// at 1/60 s. Animated claims therefore come after the second in which the screen grows in, and the
// engine clock stays fixed unless a test moves it.
class MissionScreenTest : public ProgressionTest {};

TEST_F(MissionScreenTest, RowsShowProgressReadinessLocksAndClaims) {
  BuildProgression();
  // Two finished missions put CurrentMissionType at 2, so row 2 is the one in progress and row 3
  // is still locked. Rows 0 and 1 differ only in the claimed counter, which turns Ready into
  // Claimed.
  Finish(0);
  Record().MissionClaimedCounterArray[0] = 1;
  Finish(1);
  _missionAsset->MissionDictionary.at(MissionType::Mission3).CurrentCounter = 1;
  OpenMissions();
  EXPECT_EQ(Row(0).RowState(), RowState::Claimed);
  EXPECT_EQ(RowText(0, "Content"), "Claimed");
  EXPECT_EQ(Row(1).RowState(), RowState::Ready);
  EXPECT_EQ(RowText(1, "Content"), "Tap to claim!");
  EXPECT_EQ(Row(2).RowState(), RowState::InProgress);
  // The # of "Win # times" is replaced by the target, 4.
  EXPECT_EQ(RowText(2, "Content"), "Win 4 times");
  EXPECT_EQ(Row(3).RowState(), RowState::Locked);
  EXPECT_EQ(RowText(3, "Reward/Reward Amount"), "50");
}

TEST_F(MissionScreenTest, TheSlideOfFiftyCoinsSendsTwentyAndEndsAfterItsLastCoinArrives) {
  BuildProgression(Animation::SlideToCoinIcon);
  Finish(0);
  OpenMissions();
  StepSeconds(1.0);  // the screen has grown in
  Row(0).ClaimReward();
  // The whole reward is on the record at once; the animation only follows it. Twenty coins fly for
  // the fifty paid, as many as the fixture's pool holds.
  EXPECT_EQ(Record().Coin, kReward);
  EXPECT_EQ(ActiveCoins(), 20);
  EXPECT_FALSE(_controller->UIHideEnabled());
  EXPECT_EQ(Row(0).RowState(), RowState::Claiming);
  // 0.025 s between coins (0.4 / 20 is raised), the last one lands 19 x 0.025 + 0.4 = 0.875 s in.
  StepSeconds(0.85);
  EXPECT_EQ(Row(0).RowState(), RowState::Claiming);
  // 51 frames (0.85 s) have passed; three more make 0.9 s, just beyond the last landing.
  StepSeconds(0.05);
  EXPECT_EQ(Row(0).RowState(), RowState::Claimed);
  EXPECT_EQ(RowText(0, "Content"), "Claimed");
  EXPECT_EQ(ActiveCoins(), 0);
  EXPECT_TRUE(_controller->UIHideEnabled());
}

struct CountDownCase {
  int reward;
  float seconds;
};

TEST_F(MissionScreenTest, TextOnlyRewardsCountDownForTheirSize) {
  // From 5 to 20 coins the time grows by 0.01 s a coin. At that rate 100 coins would take 1.6 s,
  // so the last case shows that large rewards stop following it.
  const CountDownCase cases[] = {{5, 0.65f}, {20, 0.8f}, {100, 1.0f}};
  for (const CountDownCase& c : cases) EXPECT_FLOAT_EQ(game::Mission::CountDownDuration(c.reward), c.seconds);
  BuildProgression(Animation::OnlyText);
  _missionAsset->MissionDictionary.at(MissionType::Mission1).RewardAmount = 20;
  Finish(0);
  OpenMissions();
  StepSeconds(1.0);
  Row(0).ClaimReward();
  EXPECT_FLOAT_EQ(Row(0).AnimationDuration(), 0.8f);
  StepSeconds(0.4);
  // Halfway through the 0.8 s the text must have left 20 without reaching 0; the exact number
  // isn't fixed here.
  const std::string halfway = RowText(0, "Reward/Reward Amount");
  EXPECT_NE(halfway, "20");
  EXPECT_NE(halfway, "0");
  EXPECT_EQ(Row(0).RowState(), RowState::Claiming);
  StepSeconds(0.45);
  EXPECT_EQ(RowText(0, "Reward/Reward Amount"), "0");
  EXPECT_EQ(Row(0).RowState(), RowState::Claimed);
  EXPECT_EQ(ActiveCoins(), 0);
}

TEST_F(MissionScreenTest, TheSliderEmptiesTheBarWhileItCountsDown) {
  BuildProgression(Animation::Slider);
  Finish(0);
  OpenMissions();
  StepSeconds(1.0);
  Row(0).ClaimReward();
  // The wait is calculated, so it follows any change to CountDownDuration; 0.05 s adds three
  // frames to spare.
  StepSeconds(game::Mission::CountDownDuration(kReward) + 0.05);
  auto* fill = Row(0).transform().Find("Progress/Fill")->gameObject().GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
  EXPECT_EQ(Row(0).RowState(), RowState::Claimed);
}

TEST_F(MissionScreenTest, RisingCoinsEndAThirdOfTheDurationAfterTheLastSetsOff) {
  BuildProgression(Animation::RisingCoin);
  _missionAsset->MissionDictionary.at(MissionType::Mission1).RewardAmount = 4;
  Finish(0);
  OpenMissions();
  StepSeconds(1.0);
  Row(0).ClaimReward();
  EXPECT_EQ(ActiveCoins(), 4);
  // 0.4 / 3 + 0.1 x 3 = 0.433 s
  StepSeconds(0.41);
  EXPECT_EQ(Row(0).RowState(), RowState::Claiming);
  // The steps round to 25 frames (0.417 s) and then 28 (0.467 s), one on either side of the 0.433
  // s end.
  StepSeconds(0.05);
  EXPECT_EQ(Row(0).RowState(), RowState::Claimed);
}

TEST_F(MissionScreenTest, TapsDuringAnotherClaimOrOnUnfinishedRowsPayNothing) {
  BuildProgression();
  Finish(0);
  Finish(1);
  _missionAsset->MissionDictionary.at(MissionType::Mission3).CurrentCounter = 1;
  OpenMissions();
  StepSeconds(1.0);
  Row(0).ClaimReward();
  Row(1).ClaimReward();  // the first claim still animates
  EXPECT_EQ(Record().Coin, kReward);
  EXPECT_EQ(Record().MissionClaimedCounterArray[1], 0);
  // The first claim ends within this second. The unchanged total below also shows that the refused
  // tap on row 1 wasn't kept for later.
  StepSeconds(1.0);
  Row(2).ClaimReward();  // 1 of 4
  EXPECT_EQ(Record().Coin, kReward);
  EXPECT_EQ(Record().MissionClaimedCounterArray[2], 0);
  EXPECT_EQ(Row(2).RowState(), RowState::InProgress);
  Row(3).ClaimReward();  // locked
  EXPECT_EQ(Record().Coin, kReward);
}

TEST_F(MissionScreenTest, ARowOutsideTheListsVisiblePartIgnoresTaps) {
  BuildProgression();
  Finish(0);
  OpenMissions();
  StepSeconds(1.0);
  engine::RectTransform& rows = *_mission->_missionContainerRectTransform.Get();
  // One offset in each direction. No frame is stepped between the move and the tap, so the row has
  // to judge by its position at that moment.
  for (float scrolled : {-2000.0f, 4000.0f}) {
    rows.SetAnchoredPosition({0, scrolled});
    Row(0).ClaimReward();
    EXPECT_EQ(Record().Coin, 0) << scrolled;
  }
  rows.SetAnchoredPosition({0, 0});
  Row(0).ClaimReward();
  EXPECT_EQ(Record().Coin, kReward);
}

TEST_F(MissionScreenTest, TheThirdClaimOfASaveIsAMultipleClaim) {
  BuildProgression();
  for (int i = 0; i < 4; ++i) Finish(i);
  OpenMissions();
  StepSeconds(1.0);
  const char* expected[] = {"UIMissionClaimed", "UIMissionClaimed", "UIMissionMultipleClaimed",
                            "UIMissionMultipleClaimed"};
  for (int i = 0; i < 4; ++i) {
    Row(i).ClaimReward();
    EXPECT_EQ(Analytics().LastSent(), expected[i]) << "claim " << i + 1;
    // A slide takes 0.875 s, and a claim made before it ends would be refused.
    StepSeconds(1.0);
  }
  EXPECT_EQ(Record().Coin, 4 * kReward);
}

TEST_F(MissionScreenTest, TheCountdownNamesTheTimeToTheResetOrAsksToCloseTheMenu) {
  BuildProgression();
  // 22:57:57 since the last refresh leaves 01:02:03 of the 24 hours. Moving the clock by exactly
  // that much leaves nothing, which already counts as due.
  Record().GameLastPlayed = (kNow - engine::TimeSpan(0, 22, 57, 57)).ToString();
  OpenMissions();
  EXPECT_EQ(_mission->DailyResetText(), "Missions reset in 01:02:03");
  engine::Clock::SetFixed(kNow + engine::TimeSpan(0, 1, 2, 3));
  EXPECT_EQ(_mission->DailyResetText(), "Close this menu to reset missions");
}

TEST_F(MissionScreenTest, OpeningAfterTheResetRefreshesTheChainButShowsItOnlyWhenOpenedAgain) {
  BuildProgression();
  Finish(0);
  // 25 hours ago, so a reset is due. This has to follow BuildProgression, which sets the time to
  // now.
  Record().GameLastPlayed = (kNow - engine::TimeSpan(1, 1, 0, 0)).ToString();
  OpenMissions();
  // The row still shows the finished mission although the record below is already back at the
  // chain's start.
  EXPECT_EQ(Row(0).RowState(), RowState::Ready);
  EXPECT_EQ(Record().CurrentMissionType, 0);
  EXPECT_EQ(Record().GameLastPlayed, kNow.ToString());
  StepSeconds(1.0);
  _controller->UIHide();
  StepSeconds(1.0);
  _controller->DisplayUIMission();
  Step();
  EXPECT_EQ(Row(0).RowState(), RowState::InProgress);
  EXPECT_EQ(Row(1).RowState(), RowState::Locked);
}

// The list's content ends below its last shown row by the margin it keeps above
// the first, whether the chain uses every row the scene made or ends sooner:
// scrolled to its end, the list shows its last row, not empty space.
TEST_F(MissionScreenTest, TheListEndsAtItsLastShownRow) {
  for (const MissionType last : {MissionType::Mission5, MissionType::Mission3}) {
    SCOPED_TRACE(static_cast<int>(last));
    // The chain's end is copied into the asset during the build, so each round needs a new world,
    // with _lastMission set before BuildProgression.
    TearDown();
    SetUp();
    _lastMission = last;
    BuildProgression();
    OpenMissions();
    const engine::RectTransform& rows = *_mission->_missionContainerRectTransform.Get();
    // Distance of a row's edge below the content's top: side -1 is the upper edge, 1 the lower. A
    // row 160 high at y = -100 runs from 20 to 180, and with that margin of 20 the content must be
    // 200 high.
    const auto edgeFromTop = [](const engine::RectTransform& row, float side) {
      return -row.AnchoredPosition().y + side * row.SizeDelta().y / 2;
    };
    const float marginAbove = edgeFromTop(*Row(0).rectTransform(), -1);
    const float lastBottom = edgeFromTop(*Row(static_cast<int>(last)).rectTransform(), 1);
    EXPECT_GT(marginAbove, 0);
    EXPECT_FLOAT_EQ(rows.Size().y, lastBottom + marginAbove);
  }
}

}  // namespace
}  // namespace screentest
