/*
 * Sells and equips songs, and keeps the rows, the save record and the shop's music in step. Awake
 * collects the rows and gives them their song numbers, which can differ from their places in the
 * list. A tap reaches InteractItem, which checks the record and the number before Buy or Equip
 * changes ownership and weights, then the visible rows are redrawn. Update watches the page to end
 * a preview, and the dump fields report the record and the rows.
 */
#include "game/ui/screens/ui_shop.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/core/dump_registry.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "game/privacy/analytics_controller.h"
#include "game/progression/shop_item_asset.h"
#include "game/progression/user_song_controller.h"
#include "game/services/asset_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/game_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/screens/ui_info.h"

namespace game {

namespace {

// The second song bought (three owned, the first included) and every later one count as "multiple".
constexpr int kMultiplePurchases = 2;
// Taken from the length of the record's arrays, so a number that passes IsSong can index them.
constexpr int kSongCount = static_cast<int>(SaveGameData::kArrayLength);

SaveGameData* Record() {
  return SaveGameController::Instance != nullptr ? &SaveGameController::Instance->SaveGameData() : nullptr;
}

bool IsSong(int index) { return index >= 0 && index < kSongCount; }

// The fill must come first, or it would wipe the new weight. For index 2 the weights become 0, 0,
// 1 and then zeros. The index must already have passed IsSong.
void GiveAllWeightTo(SaveGameData& record, int index) {
  record.ShopItemSelectionProbabilityArray.fill(0.0f);
  record.ShopItemSelectionProbabilityArray[static_cast<std::size_t>(index)] = 1.0f;
}

void PlayCoinSound() {
  if (AudioController::Instance != nullptr)
    AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::Coin);
}

}  // namespace

void UIShop::Awake() {
  UIScreen::Awake();
  std::vector<ShopItem*> rows;
  if (engine::RectTransform* container = _shopItemContainerTransform.Get())
    container->gameObject().GetComponentsInChildren<ShopItem>(rows, true);
  _shopItemArray.clear();
  // With the player's own songs the rows show the songs in the shop's order, whatever their slots.
  const std::span<const int> order =
      UserSongController::Instance != nullptr ? UserSongController::Instance->ShopOrder() : std::span<const int>();
  // Rows past the end of the order keep the index they had. With an order of 0, 1, 12 and four
  // rows, the third row shows song 12 and the fourth is left alone.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i]->SetShop(*this);
    if (i < order.size()) rows[i]->SetIndex(order[i]);
    _shopItemArray.emplace_back(rows[i]);
  }
  // The hook is static and can outlive this object, so it holds a handle and looks the shop up at
  // each call instead of keeping a bare pointer.
  SaveGameData::equipShopItemHook = [shop = engine::Handle<UIShop>(this)] {
    if (UIShop* live = shop.Get()) live->EquipShopItem();
  };
  RegisterDumpFields();
}

void UIShop::OnDestroy() { SaveGameData::equipShopItemHook = nullptr; }

// Acts only in the frame where the page differs from the one last seen. The new page is stored
// before the preview is checked, so a swipe made in silence is not taken for a fresh one when a
// preview starts later.
void UIShop::Update() {
  const UIScrollRectSnapScroll* scroll = _uiScrollRectSnapScroll.Get();
  if (scroll == nullptr || scroll->CurrentPage() == _shownPage) return;
  _shownPage = scroll->CurrentPage();
  AudioController* audio = AudioController::Instance;
  if (audio == nullptr || !audio->ShopPreviewPlaying()) return;
  // Rows are the pages, in order; a page plays its row's song.
  if (audio->ActivePlayingShopSong() != SongOnPage(_shownPage)) audio->PlayMenuMusic();
}

// Translates a place in the list into a song number, since the two differ once the player's own
// songs are ordered in: if the row on page 2 has index 12, the answer is 12.
int UIShop::SongOnPage(int page) const {
  if (page < 0 || static_cast<std::size_t>(page) >= _shopItemArray.size()) return page;
  const ShopItem* row = _shopItemArray[static_cast<std::size_t>(page)].Get();
  return row != nullptr ? row->Index() : page;
}

void UIShop::Display(bool displayUIBackground) {
  UIScreen::Display(displayUIBackground);
  UpdateAllDisplay();
  if (AnalyticsController::Instance != nullptr) AnalyticsController::Instance->CustomEvent("UIShop");
}

void UIShop::Hide(bool hideUIBackground) {
  UIScreen::Hide(hideUIBackground);
  // Back to the start of the list. The snap scroll centres its pages on the
  // container, so the start is the first page's place, not the container's zero.
  if (UIScrollRectSnapScroll* scroll = _uiScrollRectSnapScroll.Get())
    scroll->ShowPageAtOnce(0);
  else if (engine::RectTransform* container = _shopItemContainerTransform.Get())
    container->SetLocalPosition({0, 0, 0});
  if (AudioController::Instance != nullptr) AudioController::Instance->PlayMenuMusic();
}

// Buy and Equip dereference the record and index its arrays without checks of their own, so they
// may be reached only through here.
void UIShop::InteractItem(int index) {
  SaveGameData* record = Record();
  if (record == nullptr || !IsSong(index)) return;
  if (record->OwnShopItemArray[static_cast<std::size_t>(index)])
    Equip(index);
  else
    Buy(index);
}

// Every refusal returns before the record is touched. The price may equal the purse: at a price of
// 100, 99 coins are refused and 100 are accepted, leaving 0.
void UIShop::Buy(int index) {
  SaveGameData& record = *Record();
  const auto& asset = AssetController::Instance != nullptr ? AssetController::Instance->ShopItemAsset() : nullptr;
  if (!asset) return;
  const auto found = asset->ShopItemDictionary.find(static_cast<ShopItemType>(index));
  // A row without a song in the asset has nothing to sell.
  if (found == asset->ShopItemDictionary.end()) return;
  const int price = found->second.Price;
  if (record.Coin < price) {
    if (UIController::Instance != nullptr)
      if (::game::UIInfo* info = UIController::Instance->UIInfo()) info->FailedShopItemPurchase();
    return;
  }
  // Ownership and weights are set before the coins go, so that the save in the branch without a
  // game controller writes the song and its payment together.
  record.OwnShopItemArray[static_cast<std::size_t>(index)] = true;
  // The bought song holds all the weight and plays next: it is the equipped one.
  record.CurrentEquippedShopItem = index;
  GiveAllWeightTo(record, index);
  if (GameController::Instance != nullptr) {
    GameController::Instance->RemoveCoin(price, kPurchaseCountSeconds);
  } else {
    // Without the game controller there is no counter to run down, so the price comes off at once
    // and the record is saved here.
    record.Coin -= price;
    if (SaveGameController::Instance != nullptr) SaveGameController::Instance->SaveGame();
  }
  PlayCoinSound();
  UpdateAllDisplay();
  // The new song is already in this count. Owning one song and buying another gives 2, which is
  // not above the limit and reports a single purchase; the next gives 3 and reports multiple.
  const auto owned = std::count(record.OwnShopItemArray.begin(), record.OwnShopItemArray.end(), true);
  if (AnalyticsController::Instance != nullptr)
    AnalyticsController::Instance->CustomEvent(owned > kMultiplePurchases ? "UIShopItemMultipleBought"
                                                                          : "UIShopItemBought");
}

// Being equipped is not enough to skip the work: if the equipped song's slider stands at 0.5, a
// tap passes the check, sets its weight back to 1 and every other to 0, and saves.
void UIShop::Equip(int index) {
  SaveGameData& record = *Record();
  // Once the sliders have shared the weight out, a tap equips the song again.
  if (index == record.CurrentEquippedShopItem && ShopItem::HoldsAllWeight(record, index)) return;
  record.CurrentEquippedShopItem = index;
  GiveAllWeightTo(record, index);
  if (SaveGameController::Instance != nullptr) SaveGameController::Instance->SaveGame();
  UpdateAllDisplay();
  PlayCoinSound();
}

// Inactive rows are skipped, so a row that becomes active later shows old values until the next
// call.
void UIShop::UpdateAllDisplay() {
  for (const engine::Handle<ShopItem>& handle : _shopItemArray)
    if (ShopItem* row = handle.Get(); row != nullptr && row->gameObject().ActiveInHierarchy()) {
      row->UpdateDisplay();
      row->UpdateItemInfoDisplay();
    }
}

// The lighter refresh: it leaves out UpdateDisplay and renews just the info part of the active
// rows.
void UIShop::UpdateItemInfoDisplay() {
  for (const engine::Handle<ShopItem>& handle : _shopItemArray)
    if (ShopItem* row = handle.Get(); row != nullptr && row->gameObject().ActiveInHierarchy())
      row->UpdateItemInfoDisplay();
}

// Walks the rows, not the asset, so the list follows the order on screen. Rows that are gone or
// have no song in the asset are left out, which means a position here need not equal a page
// number. Without the asset the list is empty.
engine::DumpValue UIShop::SongsDump() const {
  engine::DumpValue songs = engine::DumpValue::Array();
  const auto& asset = AssetController::Instance != nullptr ? AssetController::Instance->ShopItemAsset() : nullptr;
  if (!asset) return songs;
  for (const engine::Handle<ShopItem>& handle : _shopItemArray) {
    const ShopItem* row = handle.Get();
    if (row == nullptr) continue;
    const int index = row->Index();
    const auto found = asset->ShopItemDictionary.find(static_cast<ShopItemType>(index));
    if (found == asset->ShopItemDictionary.end()) continue;
    const bool user = UserSongController::Instance != nullptr && UserSongController::Instance->IsUserSong(index);
    engine::DumpValue song = engine::DumpValue::Object();
    song.Set("name", found->second.Title);
    song.Set("source", user ? "user" : "builtin");
    song.Set("difficulty", std::string(engine::EnumNames::Name(UserSongController::DifficultyOfSlot(index))));
    song.Set("price", found->second.Price);
    songs.Append(std::move(song));
  }
  return songs;
}

void UIShop::RegisterDumpFields() {
  auto& dump = engine::DumpRegistry::Current();
  // One field stands for the whole set: if it is registered, the others are too, and nothing is
  // added twice.
  if (dump.Has("ownedSongs")) return;
  dump.Add(*this, "ownedSongs", [] {
    engine::DumpValue owned = engine::DumpValue::Array();
    if (const SaveGameData* record = Record())
      for (int i = 0; i < kSongCount; ++i)
        if (record->OwnShopItemArray[static_cast<std::size_t>(i)]) owned.Append(engine::DumpValue(i));
    return owned;
  });
  // Weights are listed for owned songs only, so entries pair with ownedSongs by position, not by
  // song number. Owning 0 and 4 with 4 equipped gives ownedSongs 0, 4 and weights 0, 1.
  dump.Add(*this, "weights", [] {
    engine::DumpValue weights = engine::DumpValue::Array();
    if (const SaveGameData* record = Record())
      for (int i = 0; i < kSongCount; ++i)
        if (record->OwnShopItemArray[static_cast<std::size_t>(i)])
          weights.Append(engine::DumpValue(record->ShopItemSelectionProbabilityArray[static_cast<std::size_t>(i)]));
    return weights;
  });
  // Null tells a missing record apart from song 0, which is a valid number.
  dump.Add(*this, "equippedSong", []() -> engine::DumpValue {
    if (const SaveGameData* record = Record()) return engine::DumpValue(record->CurrentEquippedShopItem);
    return nullptr;
  });
  // This field and the next read the shop's own rows and scroll, hence the captured pointer; the
  // ones above need only the record.
  dump.Add(*this, "songs", [this] { return SongsDump(); });
  dump.Add(*this, "shopPage", [this]() -> engine::DumpValue {
    if (const UIScrollRectSnapScroll* scroll = _uiScrollRectSnapScroll.Get())
      return engine::DumpValue(scroll->CurrentPage());
    return nullptr;
  });
}

}  // namespace game
