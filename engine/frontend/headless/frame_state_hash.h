// The digest of a frame that determinism checks compare: time, random draws,
// every object's transform and every live tween (see StateHash). Scripted runs
// and tests of a scene take it after each frame; two runs of the same scene
// with the same seed and the same input must agree on every frame.
#pragma once

#include <cstdint>

namespace engine {

class FrameStateHash {
 public:
  // Of the current engine's state, as the last frame left it.
  static std::uint64_t Current();
};

}  // namespace engine
