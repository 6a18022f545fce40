/*
 * Shows or hides the marked object by the current age range; a range of None leaves it active.
 */
#include "game/privacy/game_object_disabled_on_under_age.h"

#include "engine/core/game_object.h"
#include "game/privacy/ui_privacy_controller.h"

namespace game {

void GameObjectDisabledOnUnderAge::DisabledOnUnderAge() {
  gameObject().SetActive(UIPrivacyController::CurrentAgeRange() !=
                         UIPrivacyController::AgeRangeType::YoungerThanThirteen);
}

}  // namespace game
