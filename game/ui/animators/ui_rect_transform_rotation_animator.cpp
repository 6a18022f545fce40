/*
 * Turns a UI element to a set rotation and back in two tweens of equal length. The way back ends
 * on the angles stored by Capture, not on those at the start of the cycle, so repeats do not
 * drift.
 */
#include "game/ui/animators/ui_rect_transform_rotation_animator.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tween.h"

namespace game {

void UIRectTransformRotationAnimator::Capture() {
  _rectTransform = gameObject().rectTransform();
  if (auto* rect = _rectTransform.Get()) _sourceRotation = rect->EulerAngles();
}

bool UIRectTransformRotationAnimator::BuildCycle(engine::Sequence& cycle) {
  auto* rect = _rectTransform.Get();
  if (rect == nullptr) return false;
  // With _duration 0.4 it is out at 0.4 seconds and back at 0.8.
  cycle.Append(engine::TransformTween::Rotate(*rect, _animationRotation, _duration).SetEase(_ease))
      .Append(engine::TransformTween::Rotate(*rect, _sourceRotation, _duration).SetEase(_ease));
  return true;
}

bool UIRectTransformRotationAnimator::BuildRestore(engine::Sequence& restore) {
  auto* rect = _rectTransform.Get();
  if (rect == nullptr) return false;
  restore.Append(engine::TransformTween::Rotate(*rect, _sourceRotation, 0.0f).SetEase(_ease));
  return true;
}

}  // namespace game
