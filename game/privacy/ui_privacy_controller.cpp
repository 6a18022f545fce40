#include "game/privacy/ui_privacy_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "game/ads/ad_controller.h"
#include "game/services/game_controller.h"
#include "game/services/save/save_game_controller.h"

namespace game {

UIPrivacyController* UIPrivacyController::Instance = nullptr;

namespace {

using AgeRangeType = UIPrivacyController::AgeRangeType;

AgeRangeType FromStored(std::int32_t stored) {
  if (stored < 0 || stored > static_cast<std::int32_t>(AgeRangeType::EighteenAndOlder)) return AgeRangeType::None;
  return static_cast<AgeRangeType>(stored);
}

bool DeveloperBuild() {
  if (GameController::Instance == nullptr) return false;
  const GameController::BuildType build = GameController::Instance->Build();
  return build == GameController::BuildType::DebugBuild || build == GameController::BuildType::QABuild;
}

}  // namespace

void UIPrivacyController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  if (SaveGameController::Instance != nullptr)
    _ageRangeType = FromStored(SaveGameController::Instance->SaveGameData().AgeRangeType);
  // Developers and testers see the game as the range they chose, whatever the save says.
  if (DeveloperBuild()) _ageRangeType = _debugAgeRangeType;
}

// Stands in for the age gate's settling of the scene until the gate asks
// itself: the network ads and the custom banner's privacy check follow the range
// the controller woke with.
void UIPrivacyController::Start() {
  if (Instance != this || AdController::Instance == nullptr) return;
  AdController::Instance->SetupAdmob();
  AdController::Instance->CustomBannerPrivacyCheck();
}

void UIPrivacyController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

AgeRangeType UIPrivacyController::CurrentAgeRange() {
  return Instance != nullptr ? Instance->AgeRange() : AgeRangeType::None;
}

}  // namespace game
