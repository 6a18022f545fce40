// The shop item asset, assets/data/shop_items.json: a record per song on sale,
// keyed by ShopItemType. Songs the game does not ship have no record; the first
// song has one always, because a new save owns it.
#pragma once

#include <map>
#include <tuple>

#include "engine/core/outcome.h"
#include "engine/platform/json_field.h"
#include "game/progression/shop_item_data.h"
#include "game/progression/shop_item_type.h"

namespace game {

struct ShopItemAsset {
  static constexpr const char* kDataFile = "data/shop_items.json";

  std::map<ShopItemType, ShopItemData> ShopItemDictionary;

  // The first song is there, every song has a title and no price is negative;
  // otherwise the first problem, naming the song.
  engine::Outcome<void> Check() const;

  static constexpr auto Fields() {
    return std::tuple{engine::JsonField{"ShopItemDictionary", &ShopItemAsset::ShopItemDictionary}};
  }
};

}  // namespace game
