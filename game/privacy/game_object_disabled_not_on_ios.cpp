/*
 * Switches its own object off when the platform flavour is Android and leaves it untouched on any
 * other.
 */
#include "game/privacy/game_object_disabled_not_on_ios.h"

#include "engine/core/game_object.h"
#include "engine/platform/application.h"

namespace game {

void GameObjectDisabledNotOnIOS::DisableOnAndroid() {
  if (engine::Application::PlatformFlavour() == engine::Application::PlatformFlavourType::Android)
    gameObject().SetActive(false);
}

}  // namespace game
