// Which buttons each screen of the game scene offers the keyboard and the
// gamepad, in the order the focus takes them (the first is focused when the
// screen opens); the names are the screens' own, as their prefabs make them.
#pragma once

#include <vector>

#include "game/ui/screens/ui_focus.h"

namespace game {

class FocusOrder {
 public:
  static std::vector<UIFocus::ScreenOrder> GameScene();
};

}  // namespace game
