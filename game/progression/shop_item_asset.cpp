/*
 * Validates the shop's records and stops at the first problem, in ascending ShopItemType order
 * because that is how std::map iterates.
 */
#include "game/progression/shop_item_asset.h"

#include <fmt/format.h>

#include "engine/core/enum_names.h"

namespace game {

engine::Outcome<void> ShopItemAsset::Check() const {
  // Checked apart from the loop, which sees only records that exist and would pass an empty
  // dictionary.
  if (!ShopItemDictionary.contains(ShopItemType::ShopItem1))
    return engine::Outcome<void>::Failure("the shop has no ShopItem1, the song every new save owns");
  for (const auto& [type, item] : ShopItemDictionary) {
    if (item.Title.empty())
      return engine::Outcome<void>::Failure(fmt::format("{} has no title", engine::EnumNames::Name(type)));
    if (item.Price < 0)
      return engine::Outcome<void>::Failure(
          fmt::format("{} costs {} coins; a price is 0 or more", engine::EnumNames::Name(type), item.Price));
  }
  return engine::Outcome<void>::Success();
}

}  // namespace game
