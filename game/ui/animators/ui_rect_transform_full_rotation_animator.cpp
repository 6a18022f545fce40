/*
 * Spins a UI element by whole turns, each one a tween to the same target angles. TurnTarget works
 * these out from the axis and direction once per start, and BuildCycle reuses them for as long as
 * the routine repeats. The captured rotation serves the return when the animation ends or is
 * stopped.
 */
#include "game/ui/animators/ui_rect_transform_full_rotation_animator.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tween.h"

namespace game {

// Replaces the shared defaults: with a linear curve and no pause, one turn runs into the next at
// the same speed.
UIRectTransformFullRotationAnimator::UIRectTransformFullRotationAnimator() {
  _ease = engine::Ease::Linear;
  _duration = 4.0f;
  _nextAnimationDelay = 0.0f;
}

engine::Vector3 UIRectTransformFullRotationAnimator::TurnTarget() const {
  // Forwards about Z gives (0, 0, -360), Backwards about X gives (360, 0, 0).
  const float turn = _rotateDirectionType == RotateDirectionType::Forwards ? -360.0f : 360.0f;
  engine::Vector3 target;
  switch (_rotateAxisType) {
    case RotateAxisType::X: target.x = turn; break;
    case RotateAxisType::Y: target.y = turn; break;
    case RotateAxisType::Z: target.z = turn; break;
  }
  return target;
}

void UIRectTransformFullRotationAnimator::Capture() {
  _rectTransform = gameObject().rectTransform();
  if (auto* rect = _rectTransform.Get()) _sourceRotation = rect->EulerAngles();
}

// _targetRotation was set before the first cycle, so a new axis or direction takes effect only at
// the next start.
bool UIRectTransformFullRotationAnimator::BuildCycle(engine::Sequence& cycle) {
  auto* rect = _rectTransform.Get();
  if (rect == nullptr) return false;
  // Exactly from the angle it reads now (a finished turn reads 0 again) to the
  // target, so each cycle is one whole turn.
  cycle.Append(engine::TransformTween::Rotate(*rect, _targetRotation, _duration, engine::RotateMode::FastBeyond360)
                   .SetEase(_ease));
  return true;
}

bool UIRectTransformFullRotationAnimator::BuildRestore(engine::Sequence& restore) {
  auto* rect = _rectTransform.Get();
  if (rect == nullptr) return false;
  restore.Append(engine::TransformTween::Rotate(*rect, _sourceRotation, 0.0f).SetEase(_ease));
  return true;
}

}  // namespace game
