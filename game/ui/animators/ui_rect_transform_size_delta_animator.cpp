/*
 * Resizes a UI element to a set size delta and back in two tweens of equal length. Both the second
 * tween and the restore aim at the size stored by Capture, so a cycle cut short still ends on the
 * right size.
 */
#include "game/ui/animators/ui_rect_transform_size_delta_animator.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tween.h"

namespace game {

void UIRectTransformSizeDeltaAnimator::Capture() {
  _rectTransform = gameObject().rectTransform();
  if (auto* rect = _rectTransform.Get()) _sourceSizeDelta = rect->SizeDelta();
}

bool UIRectTransformSizeDeltaAnimator::BuildCycle(engine::Sequence& cycle) {
  auto* rect = _rectTransform.Get();
  if (rect == nullptr) return false;
  // Two tweens of _duration each, matching the 2 * _duration in CycleSeconds.
  cycle.Append(engine::TransformTween::SizeDelta(*rect, _animationSizeDelta, _duration).SetEase(_ease))
      .Append(engine::TransformTween::SizeDelta(*rect, _sourceSizeDelta, _duration).SetEase(_ease));
  return true;
}

bool UIRectTransformSizeDeltaAnimator::BuildRestore(engine::Sequence& restore) {
  auto* rect = _rectTransform.Get();
  if (rect == nullptr) return false;
  restore.Append(engine::TransformTween::SizeDelta(*rect, _sourceSizeDelta, 0.0f).SetEase(_ease));
  return true;
}

}  // namespace game
