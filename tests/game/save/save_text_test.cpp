// The save's text as the writer thread makes it, in a text it keeps: to the
// byte the text of the JSON tree (JsonRecord::ToText) with the same digest, so
// files written before load and verify, and files written now read anywhere
// the tree's text did; and once warm, signing a record again allocates nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/json_record.h"
#include "game/services/save/save_file_writer.h"
#include "tests/game/save/save_fixture.h"
#include "tests/support/allocation/counting_allocator.h"

namespace {

using game::SaveFileWriter;
using game::SaveGameController;
using game::SaveGameData;

// The text as the tree wrote it: serialised, digested, serialised again with the digest.
std::string TreeSignedText(SaveGameData record) {
  record.HashOfContents = SaveGameController::DigestOf(engine::JsonRecord::ToText(record));
  return engine::JsonRecord::ToText(record);
}

// A record after long play, with every kind of value a save holds at its edges.
SaveGameData RichRecord() {
  SaveGameData record;
  record.Version = "2.4.1 (build 77) «beta» \"quoted\"\t\\";
  record.Score = 123456;
  record.HighScore = SaveGameData::kCountLimit;
  record.HighestStreak = 88;
  record.GamePlayCounter = 4021;
  record.GameOverScoreList = {91000, 0, 120500, -1, 99000, 101000, 77000, 65000, 130000, 12000};
  record.AlphaModifier = -0.037f;
  record.BackgroundMusicEnabled = false;
  record.BackgroundMusicVolume = 0.3f;
  record.SoundEffectsVolume = NAN;  // written as null
  record.TutorialEnabled = false;
  for (int pid = 0; pid < 1000; ++pid) record.CrossPromotionUsedPidList.push_back(pid * 7919 - 3000);
  record.AgeRangeType = 2;
  record.CCPAComplianceEnabled = true;
  record.UIRateGameNextShowTime = 639'000'000'000'000'000;
  record.Coin = 18450;
  record.CurrentEquippedShopItem = 49;
  for (std::size_t i = 0; i < SaveGameData::kArrayLength; ++i) {
    record.OwnShopItemArray[i] = i % 3 == 0;
    record.ShopItemSelectionProbabilityArray[i] = 0.137f * static_cast<float>(i % 7) / (1.0f + static_cast<float>(i));
    record.MissionCounterArray[i] = static_cast<std::int32_t>(i * 13);
    record.MissionClaimedCounterArray[i] = static_cast<std::int32_t>(i % 4);
  }
  record.ShopItemSelectionProbabilityArray[1] = 1e-7f;
  record.ShopItemSelectionProbabilityArray[2] = INFINITY;
  record.GameLastPlayed = "12/23/2026 03:30:00 PM";
  record.AdsDelayCounter = 0;
  record.AdsTemporarilyDisabled = true;
  record.AdsTemporarilyDisabledTimeLeft = "01/02/2027 11:59:59 AM";
  record.PaletteType = 3;
  record.HashOfContents = "a digest from an earlier save";
  return record;
}

TEST(SaveTextTest, TheWriterSignsARecordToTheByteAsTheJsonTreeDid) {
  const SaveGameData cases[] = {SaveGameData{}, RichRecord()};
  for (const SaveGameData& original : cases) {
    SaveGameData record = original;
    std::string text = "left from another save";
    SaveFileWriter::SignText(record, text);
    EXPECT_EQ(text, TreeSignedText(original));
    EXPECT_EQ(record.HashOfContents, SaveGameController::DigestOf(text));
  }
}

TEST(SaveTextTest, ATextThatIsNotUtf8IsStillWrittenAsTheTreeWritesIt) {
  SaveGameData record = RichRecord();
  record.GameLastPlayed = "12/23/2026 \xff\xfe 03:30";
  const std::string expected = TreeSignedText(record);
  std::string text;
  SaveFileWriter::SignText(record, text);
  EXPECT_EQ(text, expected);
  EXPECT_NE(text.find("\xef\xbf\xbd"), std::string::npos) << "the bad bytes stand as U+FFFD";
}

TEST(SaveTextTest, SigningAgainInTheKeptTextAllocatesNothing) {
  SaveGameData record = RichRecord();
  std::string text;
  SaveFileWriter::SignText(record, text);
  ++record.Coin;
  record.GameOverScoreList[0] = 5;
  alloc_test::AllocationScope scope;
  SaveFileWriter::SignText(record, text);
  EXPECT_EQ(scope.Stop(), 0u) << alloc_test::CountingAllocator::Report();
  EXPECT_EQ(text, TreeSignedText(record));
}

// A file the tree wrote loads as untouched, and what the game writes next loads likewise.
TEST_F(SaveGameTest, AFileTheTreeWroteLoadsAndVerifiesAndSoDoesTheNextSave) {
  SaveGameData planted = RichRecord();
  planted.SoundEffectsVolume = 0.5f;  // a loaded volume is a number
  planted.ShopItemSelectionProbabilityArray[2] = 0.25f;
  PlantFile(TreeSignedText(planted));
  SaveGameController& controller = StartController();
  EXPECT_FALSE(controller.Hacked());
  EXPECT_EQ(controller.SaveGameData().Coin, planted.Coin);
  EXPECT_EQ(controller.SaveGameData().CrossPromotionUsedPidList, planted.CrossPromotionUsedPidList);

  controller.SaveGameData().Coin = 777;
  controller.SaveGame();
  const std::string written = FileText();
  EXPECT_EQ(written, TreeSignedText(controller.SaveGameData()));
  SaveGameController& next = Restart();
  EXPECT_FALSE(next.Hacked());
  EXPECT_EQ(next.SaveGameData().Coin, 777);
}

}  // namespace
