#include "game/ui/animators/ui_rect_transform_punch_scale_animator.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tween.h"

namespace game {

void UIRectTransformPunchScaleAnimator::Capture() {
  _rectTransform = gameObject().rectTransform();
  if (auto* target = _rectTransform.Get()) _sourceScale = target->LocalScale();
}

bool UIRectTransformPunchScaleAnimator::BuildCycle(engine::Sequence& cycle) {
  auto* target = _rectTransform.Get();
  if (target == nullptr) return false;
  cycle.Append(engine::TransformTween::PunchScale(*target, _animationPunchScale, _duration, _animationVibrato,
                                                  _animationElasticity)
                   .SetEase(_ease));
  return true;
}

bool UIRectTransformPunchScaleAnimator::BuildRestore(engine::Sequence& restore) {
  auto* target = _rectTransform.Get();
  if (target == nullptr) return false;
  restore.Append(engine::TransformTween::Scale(*target, _sourceScale, 0.0f).SetEase(_ease));
  return true;
}

}  // namespace game
