// A pulse of a transform's scale to catch the eye: out to _animationScale and back to
// the captured scale over _duration each, then _nextAnimationDelay of rest.
//
// A member says which transform of its object it animates (FindTarget); the
// scale is captured on creation. Main thread only.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/ui/animators/tween_animator.h"

namespace game {

class ScalePulseAnimator : public TweenAnimator {
 public:
  // Scene data: x and y of the pulse; z stays the captured one.
  engine::Vector2 _animationScale{1.04f, 1.04f};

  engine::Vector3 SourceScale() const { return _sourceScale; }
  float CycleSeconds() const override { return 2.0f * _duration + _nextAnimationDelay; }

 protected:
  // nullptr when the object has no transform of the kind.
  virtual engine::Transform* FindTarget() = 0;
  void Capture() override;
  bool BuildCycle(engine::Sequence& cycle) override;
  bool BuildRestore(engine::Sequence& restore) override;

 private:
  engine::Handle<engine::Transform> _transform;
  engine::Vector3 _sourceScale{1, 1, 1};
};

}  // namespace game
