/*
 * Beats a UI element's scale twice, each time returning to the scale stored by Capture. The four
 * steps are linear because EasesWholeCycle makes the shared code put _ease on the sequence as a
 * whole.
 */
#include "game/ui/animators/ui_rect_transform_double_scale_animator.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tween.h"

namespace game {

void UIRectTransformDoubleScaleAnimator::Capture() {
  _rectTransform = gameObject().rectTransform();
  if (auto* rect = _rectTransform.Get()) _sourceScale = rect->LocalScale();
}

// With the default durations the steps end at 0.2, 0.4, 0.6 and 0.8 on the sequence's own clock,
// which _ease then bends. CycleSeconds adds 0.05 and the pause of 0.8, so the next cycle is built
// after 1.65 seconds.
bool UIRectTransformDoubleScaleAnimator::BuildCycle(engine::Sequence& cycle) {
  auto* rect = _rectTransform.Get();
  if (rect == nullptr) return false;
  using engine::TransformTween;
  // Linear steps: the sequence's own curve shapes the whole beat.
  cycle.Append(TransformTween::Scale(*rect, _animationFirstScale, _firstScaleDuration).SetEase(engine::Ease::Linear))
      .Append(TransformTween::Scale(*rect, _sourceScale, _firstScaleDuration).SetEase(engine::Ease::Linear))
      .Append(TransformTween::Scale(*rect, _animationSecondScale, _secondScaleDuration).SetEase(engine::Ease::Linear))
      .Append(TransformTween::Scale(*rect, _sourceScale, _secondScaleDuration).SetEase(engine::Ease::Linear));
  return true;
}

bool UIRectTransformDoubleScaleAnimator::BuildRestore(engine::Sequence& restore) {
  auto* rect = _rectTransform.Get();
  if (rect == nullptr) return false;
  restore.Append(engine::TransformTween::Scale(*rect, _sourceScale, 0.0f));
  return true;
}

}  // namespace game
