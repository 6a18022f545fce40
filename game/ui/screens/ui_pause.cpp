/*
 * Fills in the song line of the pause screen and holds game time while the screen is open. Display
 * does nothing while pausing is forbidden; otherwise the base screen opens and pushes first, then
 * the game pauses. Hide runs the same order in reverse effect: the base closes and pops, then the
 * game resumes.
 */
#include "game/ui/screens/ui_pause.h"

#include <fmt/format.h>

#include <string>

#include "game/ads/ad_controller.h"
#include "game/debug/debug.h"
#include "game/progression/shop_item_asset.h"
#include "game/services/asset_controller.h"
#include "game/services/game_controller.h"

namespace game {

namespace {

// A song of the player's is in the shop asset only: its slot is given when the save is read.
const std::string* ShopTitle(int songNumber) {
  if (AssetController::Instance == nullptr || !AssetController::Instance->ShopItemAsset()) return nullptr;
  const auto& items = AssetController::Instance->ShopItemAsset()->ShopItemDictionary;
  const auto found = items.find(static_cast<ShopItemType>(songNumber));
  return found != items.end() ? &found->second.Title : nullptr;
}

}  // namespace

// The scene's title wins; a number past the list or an empty entry falls back to the shop asset.
// With 10 titles, song 12 is looked up there.
void UIPause::SetNowPlaying(int songNumber) {
  const bool listed = songNumber >= 0 && static_cast<std::size_t>(songNumber) < _songTitles.size() &&
                      !_songTitles[static_cast<std::size_t>(songNumber)].empty();
  const std::string* title = listed ? &_songTitles[static_cast<std::size_t>(songNumber)] : ShopTitle(songNumber);
  if (title == nullptr) {
    Debug::LogError(fmt::format("UIPause: no title for song {}", songNumber));
    return;
  }
  if (engine::Label* label = _nowPlayingText.Get()) label->SetText(fmt::format("{}{}", kNowPlaying, *title));
}

void UIPause::Display(bool displayUIBackground) {
  if (!_pauseEnabled) return;
  UIScreen::Display(displayUIBackground);
  if (GameController::Instance != nullptr) GameController::Instance->PauseGame();
  if (AdController::Instance != nullptr) AdController::Instance->CheckInternetConnectionAndRequest();
}

// The flag is not checked here, so a pause opened before pausing was forbidden can still be
// closed.
void UIPause::Hide(bool hideUIBackground) {
  UIScreen::Hide(hideUIBackground);
  if (GameController::Instance != nullptr) GameController::Instance->ResumeGame();
}

}  // namespace game
