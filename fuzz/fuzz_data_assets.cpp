// The data assets (missions, songs, sprites, the game controller's values, the
// project information) on any text: each read gives a record or an error
// naming the file. Asset references are resolved against an empty registry, so
// a name that reads is still refused, as a missing clip would be.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_asset_file.h"
#include "engine/assets/object_template.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/font_face.h"
#include "engine/render/sprite.h"
#include "game/debug/bitbucket_asset.h"
#include "game/progression/mission_asset.h"
#include "game/progression/shop_item_asset.h"
#include "game/services/game_controller_asset.h"
#include "game/services/sprite_asset.h"

namespace {

template <class R>
void Read(std::string_view text, const engine::AssetRegistry& registry) {
  (void)engine::DataAssetFile::FromText<R>(R::kDataFile, text, registry);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Engine* const engine = [] {
    engine::Log::SetConsoleEcho(false);
    return new engine::Engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  }();
  (void)engine;
  static const engine::AssetRegistry registry;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Read<game::MissionAsset>(text, registry);
  Read<game::ShopItemAsset>(text, registry);
  Read<game::SpriteAsset>(text, registry);
  Read<game::GameControllerAsset>(text, registry);
  Read<game::BitbucketAsset>(text, registry);
  return 0;
}
