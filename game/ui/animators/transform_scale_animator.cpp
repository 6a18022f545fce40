#include "game/ui/animators/transform_scale_animator.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tween.h"

namespace game {

void TransformScaleAnimator::Capture() {
  _transform = &gameObject().transform();
  if (auto* target = _transform.Get()) _sourceScale = target->LocalScale();
}

bool TransformScaleAnimator::BuildCycle(engine::Sequence& cycle) {
  auto* target = _transform.Get();
  if (target == nullptr) return false;
  const engine::Vector3 out{_animationScale.x, _animationScale.y, _sourceScale.z};
  cycle.Append(engine::TransformTween::Scale(*target, out, _duration).SetEase(_ease))
      .Append(engine::TransformTween::Scale(*target, _sourceScale, _duration).SetEase(_ease));
  return true;
}

bool TransformScaleAnimator::BuildRestore(engine::Sequence& restore) {
  auto* target = _transform.Get();
  if (target == nullptr) return false;
  restore.Append(engine::TransformTween::Scale(*target, _sourceScale, 0.0f).SetEase(_ease));
  return true;
}

}  // namespace game
