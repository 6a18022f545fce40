// A punch of a transform's scale: a springy swell by _animationPunchScale that
// settles back on the captured scale over _duration, then a rest.
//
// A member says which transform of its object it animates (FindTarget); the
// scale is captured on creation. Main thread only.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "game/ui/animators/tween_animator.h"

namespace game {

class PunchScaleAnimator : public TweenAnimator {
 public:
  // Scene data.
  engine::Vector3 _animationPunchScale{0.05f, 0.05f, 0.05f};
  int _animationVibrato = 8;
  // 0..1: how far past the captured scale the swings go.
  float _animationElasticity = 1.0f;

  engine::Vector3 SourceScale() const { return _sourceScale; }
  // The punch, a breath so that it has settled, and the rest.
  float CycleSeconds() const override { return _duration + 0.05f + _nextAnimationDelay; }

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
