#include "game/ui/animators/transform_punch_scale_animator.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tween.h"

namespace game {

void TransformPunchScaleAnimator::Capture() {
  _transform = &gameObject().transform();
  if (auto* target = _transform.Get()) _sourceScale = target->LocalScale();
}

bool TransformPunchScaleAnimator::BuildCycle(engine::Sequence& cycle) {
  auto* target = _transform.Get();
  if (target == nullptr) return false;
  cycle.Append(engine::TransformTween::PunchScale(*target, _animationPunchScale, _duration, _animationVibrato,
                                                  _animationElasticity)
                   .SetEase(_ease));
  return true;
}

bool TransformPunchScaleAnimator::BuildRestore(engine::Sequence& restore) {
  auto* target = _transform.Get();
  if (target == nullptr) return false;
  restore.Append(engine::TransformTween::Scale(*target, _sourceScale, 0.0f).SetEase(_ease));
  return true;
}

}  // namespace game
