// One finger on the screen, as the input state reports it this frame.
#pragma once

#include <cstdint>

#include "engine/math/vector2.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  // Screen pixels, origin at the bottom-left corner of the game's canvas.
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
