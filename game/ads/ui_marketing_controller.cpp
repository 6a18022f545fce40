#include "game/ads/ui_marketing_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "game/ui/screens/ui_controller.h"

namespace game {

UIMarketingController* UIMarketingController::Instance = nullptr;

void UIMarketingController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void UIMarketingController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

void UIMarketingController::DisplayCrossPromotion() {
  if (_availablePidList.empty() || !_crossPromotionGameLoaded) return;
  if (UIController::Instance == nullptr || UIController::Instance->ActiveUI() != UIController::UIType::MainMenu)
    return;
  _crossPromotionDisplayed = true;
}

void UIMarketingController::HideCrossPromotion() {
  // With no game left to promote the button stays where it is, off screen.
  if (_availablePidList.empty()) return;
  if (_updateCrossPromotionGame) {
    _crossPromotionGameLoaded = false;
    _updateCrossPromotionGame = false;
  }
  _crossPromotionDisplayed = false;
}

}  // namespace game
