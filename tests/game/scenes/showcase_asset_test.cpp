// The showcase's data file as shipped: the scene's load registers what it names
// and reads it with every name resolved, in steps a splash can animate through.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/font_face.h"
#include "game/scenes/showcase_asset.h"
#include "game/scenes/showcase_scene.h"

namespace game {

// Runs the showcase scene through one whole load: start it with activation held back, step until
// it waits, inspect the ShowcaseAsset that the load left in DataAssets, then let the scene in and
// count the rows it made. The order matters, since the asset is to be readable before activation,
// and the rows are looked for only once the flag is set and another frame has run.
TEST(ShowcaseAssetTest, TheShippedFileLoadsWithEveryNameResolved) {
  engine::Engine engine(engine::EngineConfig{.randomSeed = 5, .echoLogToConsole = false});
  engine::SceneManager::Register(ShowcaseScene::Definition());
  auto load = engine::SceneManager::LoadSceneAsync(ShowcaseScene::Name);
  load->SetAllowSceneActivation(false);
  std::vector<float> progress;
  for (int frame = 0; frame < 3; ++frame) {
    engine.Step(1.0 / 60.0);
    progress.push_back(load->Progress());
  }
  ASSERT_FALSE(load->Failed()) << load->Error();
  EXPECT_LT(progress[0], progress[1]) << "the load moves in more than one step";
  // With activation held back the progress rests at 0.9; the remainder belongs to letting the
  // scene in.
  EXPECT_FLOAT_EQ(progress[2], 0.9f);

  auto asset = engine.Service<engine::DataAssets>().Get<ShowcaseAsset>();
  ASSERT_TRUE(asset);
  auto& registry = engine.Service<engine::AssetRegistry>();
  EXPECT_EQ(asset->ClickSound.Get(), registry.Find<engine::AudioClip>("Click").get());
  EXPECT_EQ(asset->ClickGroup->Name(), "Effects");
  EXPECT_TRUE(asset->TitleFont && asset->ButtonSprite && asset->SongRow);
  std::vector<ShowcaseAsset::PaletteType> order;
  for (const auto& [type, palette] : asset->Palettes) order.push_back(type);
  using enum ShowcaseAsset::PaletteType;
  // Comparing vectors checks the sequence in which the palettes are iterated as well as which ones
  // are there.
  EXPECT_EQ(order, (std::vector{SkyAndRose, GoldAndViolet, LimeAndFlame}));
  EXPECT_LE(asset->ClickPitchRange.x, asset->ClickPitchRange.y);

  load->SetAllowSceneActivation(true);
  engine.Step(1.0 / 60.0);
  EXPECT_TRUE(load->IsDone());
  auto* content = engine::GameObject::Find("Content");
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->transform().ChildCount(), asset->SongCount) << "one row per song, made from the template";
  engine.Shutdown();
}

}  // namespace game
