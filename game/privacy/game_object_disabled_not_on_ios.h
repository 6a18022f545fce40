// Marks a scene object that belongs to the iOS game only (a control the store
// there asks for): on creation and each time its object is enabled, it switches
// the object off on Android. On iOS it stays as the scene made it; the desktop
// presents itself as Android, so there it is off too. Main thread only.
#pragma once

#include "engine/core/component.h"

namespace game {

class GameObjectDisabledNotOnIOS : public engine::Component {
 protected:
  void Awake() override { DisableOnAndroid(); }
  void OnEnable() override { DisableOnAndroid(); }

 private:
  void DisableOnAndroid();
};

}  // namespace game
