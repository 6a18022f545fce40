/*
 * Captures a transform's scale once and builds an out-and-back pair of tweens per cycle, or a
 * zero-length restore; without a live target both report false.
 */
#include "game/ui/animators/scale_pulse_animator.h"

#include "engine/tween/transform_tween.h"

namespace game {

void ScalePulseAnimator::Capture() {
  _transform = FindTarget();
  if (auto* target = _transform.Get()) _sourceScale = target->LocalScale();
}

bool ScalePulseAnimator::BuildCycle(engine::Sequence& cycle) {
  auto* target = _transform.Get();
  if (target == nullptr) return false;
  // x and y are absolute, not factors: a captured (1, 1, 2) swells to (1.04, 1.04, 2), but a
  // captured (2, 2, 2) would shrink.
  const engine::Vector3 out{_animationScale.x, _animationScale.y, _sourceScale.z};
  cycle.Append(engine::TransformTween::Scale(*target, out, _duration).SetEase(_ease))
      .Append(engine::TransformTween::Scale(*target, _sourceScale, _duration).SetEase(_ease));
  return true;
}

bool ScalePulseAnimator::BuildRestore(engine::Sequence& restore) {
  auto* target = _transform.Get();
  if (target == nullptr) return false;
  restore.Append(engine::TransformTween::Scale(*target, _sourceScale, 0.0f).SetEase(_ease));
  return true;
}

}  // namespace game
