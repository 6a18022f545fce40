// One song of the shop item asset: the title its shop row shows, the song
// itself (the game's music when drawn, the shop's preview) and its price in coins.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/assets/asset_ref.h"
#include "engine/platform/json_field.h"

namespace engine {
class AudioClip;
}

namespace game {

struct ShopItemData {
  std::string Title;
  engine::AssetRef<engine::AudioClip> AudioClip;
  std::int32_t Price = 0;

  static constexpr auto Fields() {
    using engine::JsonField;
    using R = ShopItemData;
    return std::tuple{JsonField{"Title", &R::Title}, JsonField{"AudioClip", &R::AudioClip},
                      JsonField{"Price", &R::Price}};
  }
};

}  // namespace game
