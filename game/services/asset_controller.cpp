/*
 * Queues the game's data files for loading, then keeps pointers to the loaded records for other
 * systems. The plan from AddDataAssets must have finished before Awake runs, because Awake looks
 * the records up only once.
 */
#include "game/services/asset_controller.h"

#include "engine/assets/asset_load_plan.h"
#include "engine/assets/data_assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "game/debug/bitbucket_asset.h"
#include "game/progression/mission_asset.h"
#include "game/progression/shop_item_asset.h"
#include "game/services/audio_asset.h"
#include "game/services/game_controller_asset.h"
#include "game/services/sprite_asset.h"

namespace game {

AssetController* AssetController::Instance = nullptr;

engine::AssetLoadPlan& AssetController::AddDataAssets(engine::AssetLoadPlan& plan) {
  // GameControllerAsset is only put into the load here; Awake keeps no pointer to it.
  return plan.Data<game::MissionAsset>(game::MissionAsset::kDataFile)
      .Data<game::ShopItemAsset>(game::ShopItemAsset::kDataFile)
      .Data<game::SpriteAsset>(game::SpriteAsset::kDataFile)
      .Data<GameControllerAsset>(GameControllerAsset::kDataFile)
      .Data<game::BitbucketAsset>(game::BitbucketAsset::kDataFile);
}

void AssetController::Awake() {
  // A second instance leaves before taking any record or asking to outlive the scene.
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  auto& store = engine::Engine::Current().Service<engine::DataAssets>();
  _audioAsset = store.Get<game::AudioAsset>();
  _missionAsset = store.GetMutable<game::MissionAsset>();
  _shopItemAsset = store.Get<game::ShopItemAsset>();
  _spriteAsset = store.Get<game::SpriteAsset>();
  _bitbucketAsset = store.Get<game::BitbucketAsset>();
}

void AssetController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

}  // namespace game
