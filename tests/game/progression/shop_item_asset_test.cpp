// The shop item asset as shipped: twelve songs, four in each difficulty band,
// prices rising, each naming a song the build's composer really writes.
#include "game/progression/shop_item_asset.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_asset_file.h"
#include "engine/core/engine.h"
#include "tests/game/shipped_songs.h"

namespace {

using game::ShopItemAsset;
using game::ShopItemType;

// Registers the shipped songs first, because the load is given that registry and each item must
// end up with a clip that is really there. The ASSERT lines stop the test before a failed load is
// dereferenced.
TEST(ShopItemAssetTest, TwelveSongsFourInEachBandWithRisingPricesAndTheComposersFiles) {
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  auto& registry = engine.Service<engine::AssetRegistry>();
  gametest::RegisterShippedSongs(registry);
  auto loaded = engine::DataAssetFile::Load<ShopItemAsset>(ShopItemAsset::kDataFile, registry);
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  const ShopItemAsset& asset = loaded.Value();
  ASSERT_TRUE(asset.Check().Ok()) << asset.Check().Error();
  ASSERT_EQ(asset.ShopItemDictionary.size(), 12u) << "easy 0-3, medium 4-7, hard 8-11";
  int index = 0;
  // Starts below zero so that a first price of 0 passes the strict comparison: 0 > -1. Two equal
  // prices in a row would fail.
  int previousPrice = -1;
  for (const auto& [type, item] : asset.ShopItemDictionary) {
    SCOPED_TRACE(item.Title);
    // With the size fixed at 12, matching each key against 0, 1, 2 and so on proves the keys are
    // exactly 0 to 11.
    EXPECT_EQ(static_cast<int>(type), index++) << "the songs on sale come first, without gaps";
    EXPECT_GT(item.Price, previousPrice) << "each song costs more than the one before";
    previousPrice = item.Price;
    EXPECT_TRUE(item.AudioClip.Get() != nullptr);
  }
  EXPECT_EQ(asset.ShopItemDictionary.at(ShopItemType::ShopItem1).Price, 0) << "the song a new save owns";
}

// Takes one asset through three states: empty fails, a titled ShopItem1 alone passes, and a price
// of -5 on ShopItem3 fails.
TEST(ShopItemAssetTest, ACheckNamesTheSongThatIsWrong) {
  ShopItemAsset asset;
  EXPECT_FALSE(asset.Check().Ok()) << "no first song";
  asset.ShopItemDictionary[ShopItemType::ShopItem1].Title = "First";
  EXPECT_TRUE(asset.Check().Ok()) << asset.Check().Error();
  // The index operator adds ShopItem3 with its other fields at their defaults, so the test only
  // asks that the error names the entry, not which field it blames.
  asset.ShopItemDictionary[ShopItemType::ShopItem3].Price = -5;
  ASSERT_FALSE(asset.Check().Ok());
  EXPECT_NE(asset.Check().Error().find("ShopItem3"), std::string::npos) << asset.Check().Error();
}

}  // namespace
