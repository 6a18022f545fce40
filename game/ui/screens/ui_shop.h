// The song shop: one row (ShopItem) per song, paged by a snap scroll. A song
// not owned is bought with coins; an owned one is equipped by a tap. Buying or
// equipping gives that song all the weight (1, every other 0); the sliders then
// shape the weights freely, and each game draws its song by them. A tap on the
// song last equipped does nothing.
//
// A full screen of the stack with type Shop, opened from the main menu. Its
// rows are the ShopItem components under the row container, in hierarchy
// order; hiding the screen scrolls the list back to its start and brings the
// menu music back (which also ends a preview). Main thread only.
#pragma once

#include <vector>

#include "engine/core/dump_registry.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "game/progression/shop_item_type.h"
#include "game/ui/screens/shop_item.h"
#include "game/ui/screens/ui_screen.h"
#include "game/ui/widgets/ui_scroll_rect_snap_scroll.h"

namespace game {

class UIShop : public UIScreen {
 public:
  using ShopItemType = ::game::ShopItemType;

  // The coin counter runs down over this long after a purchase.
  static constexpr float kPurchaseCountSeconds = 0.2f;

  UIShop() : UIScreen(UIType::Shop) {}

  // Scene data, set before the object wakes.
  engine::Handle<engine::RectTransform> _shopItemContainerTransform;
  engine::Handle<UIScrollRectSnapScroll> _uiScrollRectSnapScroll;

  const std::vector<engine::Handle<ShopItem>>& ShopItems() const { return _shopItemArray; }

  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;
  // Buys song `index` when it is not owned, else equips it.
  void InteractItem(int index);
  void UpdateAllDisplay();
  void UpdateItemInfoDisplay();
  // The save record's full reset calls this; the shop has nothing to undo.
  void EquipShopItem() {}

 protected:
  void Awake() override;
  // A preview stops once its card has been swiped away.
  void Update() override;
  void OnDestroy() override;

 private:
  void Buy(int index);
  void Equip(int index);
  void RegisterDumpFields();
  // The song of the row on `page` (a page without a row: the page's number).
  int SongOnPage(int page) const;
  // Every song of the shop, in the rows' order: name, source, difficulty, price.
  engine::DumpValue SongsDump() const;

  std::vector<engine::Handle<ShopItem>> _shopItemArray;
  int _shownPage = 0;
};

}  // namespace game
