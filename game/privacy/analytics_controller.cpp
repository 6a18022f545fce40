/*
 * Passes a named event on to the engine's analytics service when the age range and the save's
 * consent flag allow it, and counts what it passed on. Awake claims the singleton and registers
 * the count for the dump; CustomEvent asks EventsAllowed before it touches the service.
 */
#include "game/privacy/analytics_controller.h"

#include "engine/core/dump_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/sdk/analytics_service.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/services/save/save_game_controller.h"

namespace game {

AnalyticsController* AnalyticsController::Instance = nullptr;

void AnalyticsController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  _lastSent.reserve(64);
  engine::DumpRegistry::Current().Add(*this, "analyticsEvents", [this] { return engine::DumpValue(_sentCount); });
}

void AnalyticsController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

bool AnalyticsController::EventsAllowed() {
  if (UIPrivacyController::CurrentAgeRange() == UIPrivacyController::AgeRangeType::YoungerThanThirteen) return false;
  const SaveGameController* save = SaveGameController::Instance;
  // The flag is true when consent was withheld. With no save controller there is no flag to stop
  // the event.
  return save == nullptr || !save->SaveGameData().CCPAComplianceEnabled;
}

void AnalyticsController::CustomEvent(std::string_view eventName) {
  if (!EventsAllowed()) return;
  engine::Engine::Current().Service<engine::AnalyticsService>().SendCustomEvent(eventName);
  ++_sentCount;
  _lastSent.assign(eventName);
}

}  // namespace game
