// How a looping tween or sequence begins its next loop.
#pragma once

#include <cstdint>

namespace engine {

enum class LoopType : std::uint8_t {
  Restart,      // jump back to the start value and play again
  Yoyo,         // play backwards, then forwards, and so on
  Incremental,  // go on from the end value by the same change (plain tweens; a sequence restarts)
};

}  // namespace engine
