/*
 * Captures a transform's scale once and appends a single punch tween per cycle, or a restoring
 * one; without a live target nothing is appended and false is returned.
 */
#include "game/ui/animators/punch_scale_animator.h"

#include "engine/tween/transform_tween.h"

namespace game {

void PunchScaleAnimator::Capture() {
  _transform = FindTarget();
  if (auto* target = _transform.Get()) _sourceScale = target->LocalScale();
}

bool PunchScaleAnimator::BuildCycle(engine::Sequence& cycle) {
  auto* target = _transform.Get();
  if (target == nullptr) return false;
  cycle.Append(engine::TransformTween::PunchScale(*target, _animationPunchScale, _duration, _animationVibrato,
                                                  _animationElasticity)
                   .SetEase(_ease));
  return true;
}

bool PunchScaleAnimator::BuildRestore(engine::Sequence& restore) {
  auto* target = _transform.Get();
  if (target == nullptr) return false;
  // The cycle never uses the captured scale itself; this zero-length tween puts it back exactly.
  restore.Append(engine::TransformTween::Scale(*target, _sourceScale, 0.0f).SetEase(_ease));
  return true;
}

}  // namespace game
