// The game scene's virtual joystick: a base and a knob low on the UI canvas,
// built switched off (nothing in the game reads it; a scripted run can put
// it in play with `joystick on`).
#pragma once

#include "engine/core/rect_transform.h"
#include "game/util/joystick_controller.h"

namespace game {

class JoystickPrefab {
 public:
  static constexpr const char* kObjectName = "Joystick";

  static JoystickController& Build(engine::RectTransform& canvas);
};

}  // namespace game
