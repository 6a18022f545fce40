// How a rotation tween goes from the current Euler angles to the target.
#pragma once

#include <cstdint>

namespace engine {

enum class RotateMode : std::uint8_t {
  Fast,           // the shortest way on each axis (350 -> 10 turns by +20); angles are kept in [0, 360)
  FastBeyond360,  // exactly from the current angle to the target (0 -> 360 is a whole turn)
};

}  // namespace engine
