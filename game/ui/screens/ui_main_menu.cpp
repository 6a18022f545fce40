/*
 * Prepares the menu each time it is shown and hides the cross-promotion when it is left. Display
 * clears the old play field, counts the visit in the save record, brings up the cross-promotion
 * and refreshes the mission badge. The first display starts a routine that polls until the
 * promotion has loaded; later ones show it directly.
 */
#include "game/ui/screens/ui_main_menu.h"

#include "game/ads/ui_marketing_controller.h"
#include "game/gameplay/world_controller.h"
#include "game/privacy/analytics_controller.h"
#include "game/progression/mission_controller.h"
#include "game/services/game_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/animators/ui_rect_transform_scale_animator.h"

namespace game {

namespace {

// The cross-promotion the screen controller hands out, or the singleton.
UIMarketingController* Marketing() {
  // The scene's handle wins; the singleton is used when there is no screen controller or its
  // handle is empty. The result can still be null, so callers check it.
  if (UIController::Instance != nullptr)
    if (UIMarketingController* marketing = UIController::Instance->_uiMarketingController.Get()) return marketing;
  return UIMarketingController::Instance;
}

void CountDisplay() {
  SaveGameController* save = SaveGameController::Instance;
  if (save == nullptr) return;
  SaveGameData& record = save->SaveGameData();
  // Tested before the increment: at 0 the event is sent and the counter becomes 1, so later
  // displays skip it. The counter is saved at once, which keeps this true in the next run.
  if (record.GamePlayCounter <= 0 && AnalyticsController::Instance != nullptr)
    AnalyticsController::Instance->CustomEvent("GameFirstPlay");
  ++record.GamePlayCounter;
  save->SaveGame();
}

}  // namespace

void UIMainMenu::Display(bool displayUIBackground) {
  UIScreen::Display(displayUIBackground);
  // A song played in this run leaves its field behind; the menu clears it.
  if (GameController::Instance != nullptr && GameController::Instance->GamePlayCounter() >= 1 &&
      WorldController::Instance != nullptr)
    WorldController::Instance->ClearGame();
  CountDisplay();
  // Lowered before the routine starts, so this object starts the polling only once.
  if (_firstTimeMainMenuDisplayed) {
    _firstTimeMainMenuDisplayed = false;
    _marketingRoutine = StartRoutine(DisplayMarketing());
  } else if (UIMarketingController* marketing = Marketing()) {
    marketing->DisplayCrossPromotion();
  }
  IsMissionUnclaimed();
}

void UIMainMenu::Hide(bool hideUIBackground) {
  UIScreen::Hide(hideUIBackground);
  if (UIMarketingController* marketing = Marketing()) marketing->HideCrossPromotion();
}

void UIMainMenu::IsMissionUnclaimed() {
  // The badge and its animator are both optional, and the animator is looked up on the badge
  // object itself.
  engine::GameObject* badge = _unclaimedMissionNotificationContainerGameObject.Get();
  auto* pulse = badge != nullptr ? badge->GetComponent<UIRectTransformScaleAnimator>() : nullptr;
  if (_missionEnabled && MissionController::Instance != nullptr && MissionController::Instance->IsMissionUnclaimed()) {
    // The badge is switched on before its pulse starts and, below, the pulse is stopped before the
    // badge is switched off, so the animator is only driven on a badge that has not been switched
    // off here.
    if (badge != nullptr) badge->SetActive(true);
    if (pulse != nullptr) pulse->StartAnimation();
    return;
  }
  if (_missionEnabled && pulse != nullptr) pulse->StopAnimation();
  if (badge != nullptr) badge->SetActive(false);
}

// Never ends while the cross-promotion never loads: one look per 0.1 s of game time.
engine::Routine UIMainMenu::DisplayMarketing() {
  while (true) {
    // Looked up again on each pass, so a controller that appears later is still found.
    UIMarketingController* marketing = Marketing();
    if (marketing != nullptr && marketing->CrossPromotionGameLoaded()) break;
    co_await engine::WaitForSeconds(kMarketingPollSeconds);
  }
  if (UIMarketingController::Instance != nullptr) UIMarketingController::Instance->DisplayCrossPromotion();
}

}  // namespace game
