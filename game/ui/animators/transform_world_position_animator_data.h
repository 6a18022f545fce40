// One keyframe of a scene object's path: after DelayUntilStart seconds, a move
// over Duration seconds to the local position of Position, taken as a world
// position. Scene data.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/tween/easing.h"

namespace game {

struct TransformWorldPositionAnimatorData {
  engine::Handle<engine::Transform> Position;
  float DelayUntilStart = 0.0f;
  float Duration = 1.0f;
  engine::Ease EaseType = engine::Ease::Linear;
};

}  // namespace game
