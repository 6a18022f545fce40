/*
 * Keeps one attribution controller alive across scene loads, cleans its application id on waking
 * and starts the SDK with that id when Setup is called.
 */
#include "game/privacy/attribution_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/sdk/attribution_sdk.h"
#include "game/util/string_extension.h"

namespace game {

AttributionController* AttributionController::Instance = nullptr;

void AttributionController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  OnValidate();
}

void AttributionController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

void AttributionController::OnValidate() {
  // Both passes run on the stored id itself, so "ab-1 2" becomes "ab-12" and then "ab12".
  _appGUID = StringExtension::RemoveSpecialCharacters(StringExtension::RemoveWhiteSpaces(_appGUID));
}

void AttributionController::Setup() {
  if (!_attributionEnabled) return;
  engine::Engine::Current().Service<engine::AttributionSdk>().Start(_appGUID);
}

}  // namespace game
