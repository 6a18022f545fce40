// One song of the shop: its title, and either its price (not owned yet) or the
// slider of its selection weight (owned). Its main button buys or equips the
// song through the shop, its preview button plays the song (a second tap
// stops it), its slider sets the song's weight in the save record, which is
// written with the next save.
//
// Placed by the scene under the shop's row container; the row's song (a
// ShopItemType value) is its sibling index unless the shop sets another. Every handle is set before the object
// wakes. Main thread only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace game {

class UIShop;
class SaveGameData;

class ShopItem : public engine::Component {
 public:
  // Scene data, set before the object wakes.
  engine::Handle<engine::Label> _titleText;
  engine::Handle<engine::Label> _priceText;
  engine::Handle<engine::GameObject> _prePurchaseHolderGameObject;
  engine::Handle<engine::GameObject> _postPurchaseHolderGameObject;
  engine::Handle<engine::Slider> _probabilitySlider;
  // Optional: what an owned row shows while it is the equipped song, and while it is not.
  engine::Handle<engine::GameObject> _equippedMarkGameObject;
  engine::Handle<engine::GameObject> _equipPromptGameObject;
  // Optional: what dims an unowned row's Buy while the coins do not reach its price.
  engine::Handle<engine::GameObject> _cannotAffordGameObject;

  // The row's song (a ShopItemType value): its sibling index, unless the shop
  // gave it another (the player's own songs sit after the game's in any slot).
  int Index() const { return _index >= 0 ? _index : transform().GetSiblingIndex(); }
  void SetIndex(int index) { _index = index; }
  // Song `index` has weight and every other song none: it plays every game.
  static bool HoldsAllWeight(const SaveGameData& record, int index);
  void SetShop(UIShop& shop) { _uiShop = &shop; }

  // The row's main button.
  void InteractItem();
  // The preview button.
  void PlaySong();
  // The slider.
  void SetSongChance(float chance);
  // Title and price from the shop item asset.
  void UpdateDisplay();
  // Which holder shows, whether Buy is in reach of the coins, and the slider at the saved weight.
  void UpdateItemInfoDisplay();

 private:
  // The song's price in the shop item asset; 0 without a record.
  int Price() const;

  engine::Handle<UIShop> _uiShop;
  int _index = -1;
};

}  // namespace game
