// The asset controller hands out what the scene's load kept, the shipped data
// files read with every enumerator by name, and a second controller removes
// itself.
#include "game/services/asset_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/asset_load_plan.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/data_asset_file.h"
#include "engine/assets/data_assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/progression/mission_asset.h"
#include "game/progression/shop_item_asset.h"
#include "game/services/game_controller_asset.h"
#include "game/services/sprite_asset.h"
#include "tests/game/shipped_songs.h"

namespace {

// Checks the way from data file to asset controller at three depths: records put straight into
// DataAssets, the controller's own load plan run by hand, and single files or texts parsed without
// a controller. Each test builds its own engine and asks that engine for its services, so nothing
// kept by one test reaches the next. Where a controller is read, the records are in DataAssets
// before the component is added.
TEST(AssetControllerTest, TheFirstControllerHoldsTheLoadedAssetsAndALaterOneGoes) {
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  auto missions = std::make_shared<game::MissionAsset>();
  engine.Service<engine::DataAssets>().Keep(missions);
  auto& first = engine::GameObject::Create("AssetController").AddComponent<game::AssetController>();
  EXPECT_EQ(game::AssetController::Instance, &first);
  EXPECT_EQ(first.MissionAsset(), missions) << "the same records: the mission counters change in place";
  EXPECT_EQ(first.SpriteAsset(), nullptr) << "not loaded, not made up";

  auto& secondObject = engine::GameObject::Create("AssetController 2");
  secondObject.AddComponent<game::AssetController>();
  // The frame gives the second controller's removal time to take effect; only then is its object
  // looked up by name.
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(game::AssetController::Instance, &first);
  EXPECT_EQ(engine::GameObject::Find("AssetController 2"), nullptr);
  engine.Shutdown();
  // Shutdown has to clear the static pointer, or it would outlive the component and be seen by the
  // next engine in the same process.
  EXPECT_EQ(game::AssetController::Instance, nullptr);
}

TEST(AssetControllerTest, TheShippedFilesLoadThroughASceneLoadPlan) {
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  gametest::RegisterShippedSongs(engine.Service<engine::AssetRegistry>());
  engine::AssetLoadPlan plan;
  game::AssetController::AddDataAssets(plan);
  const engine::SceneLoadStep step = plan.Step();
  // Runs the parts in index order, as a loading scene would, but all within one frame. The
  // assertion stops at the first part that fails and prints its error.
  for (std::size_t part = 0; part < step.Parts(); ++part) {
    auto ran = step.Run(part);
    ASSERT_TRUE(ran.Ok()) << ran.Error();
  }
  auto& controller = engine::GameObject::Create("AssetController").AddComponent<game::AssetController>();
  ASSERT_TRUE(controller.MissionAsset());
  EXPECT_EQ(controller.MissionAsset()->MissionDictionary.size(), 50u);
  ASSERT_TRUE(controller.SpriteAsset());
  ASSERT_TRUE(controller.ShopItemAsset());
  EXPECT_EQ(controller.ShopItemAsset()->ShopItemDictionary.size(), 12u);
  EXPECT_TRUE(engine.Service<engine::DataAssets>().Has<game::GameControllerAsset>());
  engine.Shutdown();
}

TEST(AssetControllerTest, TheShippedSpriteAndPresentationFilesLoad) {
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  auto& registry = engine.Service<engine::AssetRegistry>();
  auto sprites = engine::DataAssetFile::Load<game::SpriteAsset>(game::SpriteAsset::kDataFile, registry);
  ASSERT_TRUE(sprites.Ok()) << sprites.Error();
  // The exact colour shows that the values came from the file and were not left at a default.
  EXPECT_EQ(sprites.Value().MissionCounterColor, (engine::Color{0.42f, 0.4f, 1.0f, 1.0f}));

  auto presentation =
      engine::DataAssetFile::Load<game::GameControllerAsset>(game::GameControllerAsset::kDataFile, registry);
  ASSERT_TRUE(presentation.Ok()) << presentation.Error();
  EXPECT_FALSE(presentation.Value().CurrencyName.empty());
  EXPECT_NE(presentation.Value().RewardColor, presentation.Value().WarningColor);
}

TEST(AssetControllerTest, AnUnknownEnumeratorInThePresentationFileSaysWhichMember) {
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  auto loaded = engine::DataAssetFile::FromText<game::GameControllerAsset>(
      "game_controller.json", R"({"TargetFrameRate": "NinetyFramesPerSecond"})",
      engine.Service<engine::AssetRegistry>());
  ASSERT_FALSE(loaded.Ok());
  // The message has to name the member at fault and also list an accepted enumerator, so that
  // whoever edits the file can correct it from the message alone.
  EXPECT_NE(loaded.Error().find("TargetFrameRate"), std::string::npos) << loaded.Error();
  EXPECT_NE(loaded.Error().find("SixtyFramesPerSecond"), std::string::npos) << "says what would do";
}

}  // namespace
