#include "game/privacy/analytics_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "game/services/save/save_game_controller.h"

namespace game {

AnalyticsController* AnalyticsController::Instance = nullptr;

void AnalyticsController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AnalyticsController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

void AnalyticsController::CustomEvent(std::string_view eventName) {
  const SaveGameController* save = SaveGameController::Instance;
  if (save != nullptr && save->SaveGameData().CCPAComplianceEnabled) return;
  ++sentCount_;
  lastSent_.assign(eventName);
}

}  // namespace game
