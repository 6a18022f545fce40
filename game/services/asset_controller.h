// The one place every system reaches the game's data assets through. It takes
// the records the scene's load put into the engine's DataAssets when it is
// created; an asset that was not loaded stays empty (nullptr). The records are
// read-only except the mission records, whose counters the mission controller
// changes in memory. Survives scene changes; a second instance removes itself.
// Main thread only.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/component.h"

namespace engine {
class AssetLoadPlan;
}

namespace game {

struct AudioAsset;
struct BitbucketAsset;
struct MissionAsset;
struct ShopItemAsset;
struct SpriteAsset;

class AssetController : public engine::Component {
 public:
  static AssetController* Instance;

  // Adds the reading of the game-wide data files this controller hands out
  // (missions, songs on sale, sprites, the game controller's presentation
  // values) to a scene's load; the scene that creates the controllers runs it
  // first, after the clips those files name (the audio asset is read by the
  // scene itself, which fills its music in from the composer's list).
  static engine::AssetLoadPlan& AddDataAssets(engine::AssetLoadPlan& plan);

  const std::shared_ptr<const game::AudioAsset>& AudioAsset() const { return _audioAsset; }
  const std::shared_ptr<game::MissionAsset>& MissionAsset() const { return _missionAsset; }
  const std::shared_ptr<const game::ShopItemAsset>& ShopItemAsset() const { return _shopItemAsset; }
  // The songs on sale from now on: the user song controller adds the player's own to the game's.
  void SetShopItemAsset(std::shared_ptr<const game::ShopItemAsset> asset) { _shopItemAsset = std::move(asset); }
  const std::shared_ptr<const game::SpriteAsset>& SpriteAsset() const { return _spriteAsset; }
  // The project information the README writer reads; never used in play.
  const std::shared_ptr<const game::BitbucketAsset>& BitbucketAsset() const { return _bitbucketAsset; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<const game::AudioAsset> _audioAsset;
  std::shared_ptr<game::MissionAsset> _missionAsset;
  std::shared_ptr<const game::ShopItemAsset> _shopItemAsset;
  std::shared_ptr<const game::SpriteAsset> _spriteAsset;
  std::shared_ptr<const game::BitbucketAsset> _bitbucketAsset;
};

}  // namespace game
