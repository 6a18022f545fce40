// A path of a scene object's world position through keyframes, one after the other,
// each with its own delay, length and curve. A single pass ends back on the
// first keyframe. Only _repeat, _animateOnStart and _animateOnPause of the
// shared settings apply.
//
// On the object it animates. Main thread only.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "game/ui/animators/transform_world_position_animator_data.h"
#include "game/ui/animators/tween_animator.h"

namespace game {

class TransformWorldPositionAnimator : public TweenAnimator {
 public:
  // Scene data, in path order.
  std::vector<TransformWorldPositionAnimatorData> _transformWorldPositionAnimatorDataArray;

  // Every delay and move of the path.
  float CycleSeconds() const override;

 protected:
  void Capture() override;
  bool BuildCycle(engine::Sequence& cycle) override;
  bool BuildRestore(engine::Sequence& restore) override;
  bool HasStartDelay() const override { return false; }

 private:
  engine::Handle<engine::Transform> _transform;
};

}  // namespace game
