// The record on its own: what a game reset keeps, that it restarts the missions
// and re-equips the shop, and that a song set-up changes nothing.
#include "game/services/save/save_game_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/json_record.h"

namespace {

using game::SaveGameData;

// A record with every member away from its default.
SaveGameData PlayedRecord() {
  SaveGameData r;
  r.Version = "0.1.0";
  r.Score = 10;
  r.HighScore = 20;
  r.HighestStreak = 30;
  r.GamePlayCounter = 40;
  r.GameOverScoreList = {10, 9};
  r.AlphaModifier = 0.25f;
  r.BackgroundMusicEnabled = false;
  r.SoundEffectsEnabled = false;
  r.BackgroundMusicVolume = 0.5f;
  r.SoundEffectsVolume = 0.5f;
  r.VibrateEnabled = false;
  r.TutorialEnabled = false;
  r.CrossPromotionUsedPidList = {3};
  r.AgeRangeType = 3;
  r.CCPAComplianceEnabled = true;
  r.UIRateGameEnabled = false;
  r.UIRateGameNextShowTime = 638'000'000'000'000'000;
  r.Coin = 500;
  r.CurrentEquippedShopItem = 4;
  // Slot 4 rather than 0, because a default record already owns item 0 and setting that one would
  // not differ from it.
  r.OwnShopItemArray[4] = true;
  r.ShopItemSelectionProbabilityArray[4] = 0.5f;
  r.CurrentMissionType = 6;
  r.MissionCounterArray[6] = 12;
  r.MissionClaimedCounterArray[5] = 1;
  r.GameLastPlayed = "01/02/2024 10:00:00 AM";
  r.AdsEnabled = false;
  // Zero is the changed value here: the default is not zero, or the fixture check below would
  // fail.
  r.AdsDelayCounter = 0;
  r.AdsTemporarilyDisabled = true;
  r.AdsTemporarilyDisabledTimeLeft = "01/02/2024 11:00:00 AM";
  r.PaletteType = 2;
  r.UserSongFileList = {"", "", "my song.ogg"};
  r.HashOfContents = "abc";
  return r;
}

class SaveGameDataTest : public ::testing::Test {
 protected:
  // The hook is static and outlives each test. The one set in the reset test captures a local
  // vector by reference, so leaving it in place would let a later ResetGame call write to a
  // destroyed object.
  void TearDown() override { SaveGameData::equipShopItemHook = nullptr; }
};

TEST_F(SaveGameDataTest, EveryMemberDiffersFromTheDefaultInTheFixture) {
  // Guards the next test: a member left at its default there would prove nothing.
  auto played = engine::JsonRecord::ToJson(PlayedRecord());
  auto fresh = engine::JsonRecord::ToJson(SaveGameData());
  // One JSON entry for each member set in PlayedRecord. A newly serialised member makes the size
  // 34 and stops the test here until the fixture and this count are updated.
  ASSERT_EQ(played.size(), 33u);
  // Arrays compare as a whole, so one changed element, such as MissionCounterArray[6] = 12, is
  // enough to differ.
  for (const auto& [name, value] : played.items()) EXPECT_NE(value, fresh[name]) << name;
}

TEST_F(SaveGameDataTest, ResetGameKeepsOnlyTheListedMembersThenEquipsTheShop) {
  std::vector<std::string> calls;
  SaveGameData::equipShopItemHook = [&] { calls.push_back("shop"); };

  SaveGameData record = PlayedRecord();
  record.ResetGame();

  // Starts from defaults and copies over just the members that survive, so the text comparison
  // catches both a member wrongly kept (Coin still 500) and one wrongly cleared (AdsDelayCounter
  // no longer 0).
  SaveGameData expected;
  const SaveGameData played = PlayedRecord();
  expected.Version = played.Version;
  expected.UIRateGameEnabled = played.UIRateGameEnabled;
  expected.UIRateGameNextShowTime = played.UIRateGameNextShowTime;
  expected.AdsEnabled = played.AdsEnabled;
  expected.AdsDelayCounter = played.AdsDelayCounter;
  expected.UserSongFileList = played.UserSongFileList;
  expected.HashOfContents = played.HashOfContents;
  EXPECT_EQ(engine::JsonRecord::ToText(record), engine::JsonRecord::ToText(expected));
  // Fails on a second call as well as on none.
  EXPECT_EQ(calls, (std::vector<std::string>{"shop"}));
}

TEST_F(SaveGameDataTest, ResetGameWithoutMissionsOrShopStillResetsTheRecord) {
  // No hook is set here, so ResetGame has to cope with an empty one.
  SaveGameData record = PlayedRecord();
  record.ResetGame();
  EXPECT_EQ(record.Coin, 0);
  EXPECT_TRUE(record.OwnShopItemArray[0]);
  EXPECT_FALSE(record.OwnShopItemArray[4]);
}

TEST_F(SaveGameDataTest, NewGameResetChangesNothing) {
  SaveGameData record = PlayedRecord();
  record.NewGameReset();
  EXPECT_EQ(engine::JsonRecord::ToText(record), engine::JsonRecord::ToText(PlayedRecord()));
}

}  // namespace
