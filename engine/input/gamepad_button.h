// The buttons of a game controller the game asks about, laid out as the usual
// pad has them (A at the bottom of the face buttons, B to its right).
#pragma once

#include <cstdint>

namespace engine {

enum class GamepadButton : std::uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};

}  // namespace engine
