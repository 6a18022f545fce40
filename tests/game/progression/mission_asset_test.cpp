// The mission asset as shipped: complete, every text shows its target, and
// playable to the end of the chain: every mission up to the last one gets the
// reports that can complete it, with a target that play can reach.
#include "game/progression/mission_asset.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_asset_file.h"
#include "engine/core/engine.h"

namespace {

using game::MissionAsset;
using MissionType = game::MissionController::MissionType;

// Gameplay reports the point multiplier (1 to 5) to Mission1 and the streak to
// Mission3; the score goes to the score list. A hit is worth at most 9 points,
// so a score target of this much asks for about a hundred good hits in one song.
constexpr int kHighestMultiplier = 5;
constexpr int kHighestScoreTarget = 2500;

// The engine exists only to supply the asset registry for the load and is gone when the function
// returns, so the asset handed back has to stand without it. A function that returns a value
// cannot use ASSERT, so a failed load is recorded with EXPECT and an empty asset is returned;
// callers check the contents before relying on them.
MissionAsset LoadShipped() {
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  auto loaded =
      engine::DataAssetFile::Load<MissionAsset>(MissionAsset::kDataFile, engine.Service<engine::AssetRegistry>());
  EXPECT_TRUE(loaded.Ok()) << loaded.Error();
  return loaded.Ok() ? std::move(loaded).Value() : MissionAsset{};
}

bool Contains(const std::vector<MissionType>& list, MissionType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

TEST(MissionAssetTest, TheShippedAssetHoldsFiftyMissionsWithTheirTargetsInTheirTexts) {
  const MissionAsset asset = LoadShipped();
  // Stops here when the asset is incomplete, so that the loop below doesn't pass simply because it
  // has few or no records to visit.
  ASSERT_TRUE(asset.Check().Ok()) << asset.Check().Error();
  EXPECT_EQ(asset.MissionDictionary.size(), 50u);
  for (const auto& [type, record] : asset.MissionDictionary) {
    SCOPED_TRACE(engine::EnumNames::Name(type));
    // MissionData::Text puts MaxCounter in place of each '#', so a text without one would never
    // tell the player the target.
    EXPECT_NE(record.Content.find('#'), std::string::npos);
    // The stored target must be one that a daily refresh could also draw. With an average of 5 and
    // a variance of 2, that means 3 to 7, both ends included.
    EXPECT_GE(record.MaxCounter, record.AvgCounter - record.AvgCounterVariance);
    EXPECT_LE(record.MaxCounter, record.AvgCounter + record.AvgCounterVariance);
    EXPECT_EQ(record.CurrentCounter, 0);
  }
}

TEST(MissionAssetTest, EveryMissionOfTheChainCanCompleteInPlay) {
  const MissionAsset asset = LoadShipped();
  ASSERT_EQ(asset.MissionDictionary.size(), 50u);
  EXPECT_GT(asset.LastMissionType, MissionType::Mission3) << "a chain worth playing";
  for (const auto& [type, record] : asset.MissionDictionary) {
    // Stopping here is right only while the dictionary iterates in ascending mission order; in any
    // other order, missions of the chain could go unchecked.
    if (type > asset.LastMissionType) break;
    SCOPED_TRACE(engine::EnumNames::Name(type));
    // A refresh can draw either end of the range, so the limits below are tested against both ends
    // and not against the stored target alone.
    const int lowest = record.AvgCounter - record.AvgCounterVariance;
    const int highest = record.AvgCounter + record.AvgCounterVariance;
    EXPECT_GE(lowest, 1) << "a target of 0 would complete before anything is played";
    EXPECT_EQ(record.RewardType, game::MissionController::MissionRewardType::Coin);
    EXPECT_GT(record.RewardAmount, 0);
    // The multiplier is set, not added up, so Mission1's counter never passes 5. A drawn target of
    // 6 could not be completed.
    if (type == MissionType::Mission1) {
      EXPECT_LE(highest, kHighestMultiplier);
    } else if (type == MissionType::Mission3) {
      EXPECT_LE(highest, 50) << "a streak target a player can hold";
    } else {
      EXPECT_TRUE(Contains(asset.ScoreMissionTypeGroupList, type)) << "nothing else reports to it";
      EXPECT_LE(highest, kHighestScoreTarget);
    }
  }
}

TEST(MissionAssetTest, TheGroupListsNameOnlyScoreMissionsOfTheChain) {
  const MissionAsset asset = LoadShipped();
  for (const auto* list : {&asset.ScoreMissionTypeGroupList, &asset.ResetMissionGroupOnGameplayList}) {
    EXPECT_FALSE(list->empty());
    for (MissionType type : *list) {
      SCOPED_TRACE(engine::EnumNames::Name(type));
      EXPECT_LE(type, asset.LastMissionType);
      EXPECT_NE(type, MissionType::Mission1) << "the multiplier would be overwritten by the score";
      EXPECT_NE(type, MissionType::Mission3) << "the streak would be overwritten by the score";
      // A mission listed twice counts as 2 and fails at both of its places.
      EXPECT_EQ(std::count(list->begin(), list->end(), type), 1);
    }
  }
  for (MissionType type : asset.ResetMissionGroupOnGameplayList)
    EXPECT_TRUE(Contains(asset.ScoreMissionTypeGroupList, type)) << "a score mission counts one song at a time";
}

TEST(MissionAssetTest, NamesThatAreNoMissionsFailTheLoadSayingWhere) {
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"LastMissionType": "Mission51"})", "LastMissionType"},
      {R"({"ScoreMissionTypeGroupList": ["Mission2", 3]})", "ScoreMissionTypeGroupList"},
      {R"({"MissionDictionary": {"Mission1": {"RewardType": "Coins"}}})", "RewardType"},
      {R"({"MissionDictionary": {"Mision1": {}}})", "Mision1"},
  };
  for (const Case& c : cases) {
    auto loaded =
        engine::DataAssetFile::FromText<MissionAsset>("missions.json", c.text, engine.Service<engine::AssetRegistry>());
    ASSERT_FALSE(loaded.Ok()) << c.text;
    // Only the offending key or name is looked for, so the rest of the message can be reworded
    // freely.
    EXPECT_NE(loaded.Error().find(c.message), std::string::npos) << loaded.Error();
  }
}

}  // namespace
