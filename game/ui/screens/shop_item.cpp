/*
 * Ties one shop row to the shop item asset, which gives its title and price, and to the save
 * record, which holds ownership, coins and selection weights. All of these are looked up by
 * Index(), so one number has to fit the asset's dictionary and the record's arrays alike. A tap is
 * passed to the shop, while a slider move changes the weight in the record and then has the shop
 * redraw.
 */
#include "game/ui/screens/shop_item.h"

#include <string>

#include "game/progression/shop_item_asset.h"
#include "game/services/asset_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/screens/ui_shop.h"

namespace game {

// Stops at the first weight that breaks the pattern. For index 1, {0, 0.3, 0} passes, since
// anything above zero counts, while {0.2, 0.8, 0} fails at song 0.
bool ShopItem::HoldsAllWeight(const SaveGameData& record, int index) {
  const auto& weights = record.ShopItemSelectionProbabilityArray;
  for (std::size_t i = 0; i < weights.size(); ++i)
    if ((static_cast<int>(i) == index) != (weights[i] > 0.0f)) return false;
  return true;
}

void ShopItem::InteractItem() {
  if (UIShop* shop = _uiShop.Get()) shop->InteractItem(Index());
}

void ShopItem::PlaySong() {
  if (AudioController::Instance != nullptr) AudioController::Instance->PlayShopItemMusic(Index());
}

void ShopItem::SetSongChance(float chance) {
  if (SaveGameController::Instance == nullptr) return;
  auto& weights = SaveGameController::Instance->SaveGameData().ShopItemSelectionProbabilityArray;
  const auto index = static_cast<std::size_t>(Index());
  if (index >= weights.size()) return;
  // Stored before the redraw below, because UpdateItemInfoDisplay reads the weight back from the
  // record.
  weights[index] = chance;
  // The cards' "Equipped" and "Equip" follow the weights as they are shared out.
  if (UIShop* shop = _uiShop.Get()) shop->UpdateItemInfoDisplay();
}

int ShopItem::Price() const {
  if (AssetController::Instance == nullptr || !AssetController::Instance->ShopItemAsset()) return 0;
  const auto& items = AssetController::Instance->ShopItemAsset()->ShopItemDictionary;
  const auto found = items.find(static_cast<ShopItemType>(Index()));
  return found != items.end() ? found->second.Price : 0;
}

void ShopItem::UpdateDisplay() {
  if (AssetController::Instance == nullptr || !AssetController::Instance->ShopItemAsset()) return;
  const auto& items = AssetController::Instance->ShopItemAsset()->ShopItemDictionary;
  const auto found = items.find(static_cast<ShopItemType>(Index()));
  // A song the asset does not list leaves the labels with the texts they already have.
  if (found == items.end()) return;
  if (engine::Label* title = _titleText.Get()) title->SetText(found->second.Title);
  if (engine::Label* price = _priceText.Get()) price->SetText(std::to_string(found->second.Price));
}

void ShopItem::UpdateItemInfoDisplay() {
  if (SaveGameController::Instance == nullptr) return;
  const SaveGameData& record = SaveGameController::Instance->SaveGameData();
  const auto index = static_cast<std::size_t>(Index());
  if (index >= record.OwnShopItemArray.size()) return;
  const bool owned = record.OwnShopItemArray[index];
  if (engine::GameObject* before = _prePurchaseHolderGameObject.Get()) before->SetActive(!owned);
  if (engine::GameObject* after = _postPurchaseHolderGameObject.Get()) after->SetActive(owned);
  // Coins equal to the price are enough: at a price of 500, 499 coins dim the row and 500 do not.
  if (engine::GameObject* dim = _cannotAffordGameObject.Get()) dim->SetActive(!owned && record.Coin < Price());
  // Equipped: the song that plays every game, the one the tap equipped, holding all the weight.
  const bool equipped = owned && record.CurrentEquippedShopItem == Index() && HoldsAllWeight(record, Index());
  if (engine::GameObject* mark = _equippedMarkGameObject.Get()) mark->SetActive(equipped);
  // An owned song that shares the weight with another gets the prompt, even if it was the last one
  // equipped.
  if (engine::GameObject* prompt = _equipPromptGameObject.Get()) prompt->SetActive(owned && !equipped);
  // Without notifying: showing the saved weight is not the player setting one.
  if (engine::Slider* slider = _probabilitySlider.Get(); slider != nullptr && owned)
    slider->SetValueWithoutNotify(record.ShopItemSelectionProbabilityArray[index]);
}

}  // namespace game
