// A wobble of a UI element: it turns the shortest way to _animationRotation and
// back to the captured world rotation, then rests.
//
// On the object it animates; the rotation is captured on creation. Main thread only.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/math/vector3.h"
#include "game/ui/animators/tween_animator.h"

namespace game {

class UIRectTransformRotationAnimator : public TweenAnimator {
 public:
  // Scene data: Euler angles in degrees.
  engine::Vector3 _animationRotation{0.0f, 0.0f, 35.0f};

  engine::Vector3 SourceRotation() const { return _sourceRotation; }
  float CycleSeconds() const override { return 2.0f * _duration + _nextAnimationDelay; }

 protected:
  void Capture() override;
  bool BuildCycle(engine::Sequence& cycle) override;
  bool BuildRestore(engine::Sequence& restore) override;

 private:
  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Vector3 _sourceRotation;
};

}  // namespace game
