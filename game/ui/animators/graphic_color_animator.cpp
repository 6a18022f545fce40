/*
 * Captures a graphic's colour once, then builds tweens on it for the base animator; a target that
 * is gone makes both builders return false with nothing appended.
 */
#include "game/ui/animators/graphic_color_animator.h"

#include "engine/ui/ui_tween.h"

namespace game {

void GraphicColorAnimator::Capture() {
  _graphic = FindTarget();
  if (auto* target = _graphic.Get()) _sourceColor = target->GetColor();
}

bool GraphicColorAnimator::BuildCycle(engine::Sequence& cycle) {
  auto* target = _graphic.Get();
  if (target == nullptr) return false;
  cycle.Append(engine::UiTween::ColorTo(*target, _animationColor, _duration).SetEase(_ease))
      .Append(engine::UiTween::ColorTo(*target, _sourceColor, _duration).SetEase(_ease));
  return true;
}

bool GraphicColorAnimator::BuildRestore(engine::Sequence& restore) {
  auto* target = _graphic.Get();
  if (target == nullptr) return false;
  // Zero duration makes this a jump to the captured colour, not a fade.
  restore.Append(engine::UiTween::ColorTo(*target, _sourceColor, 0.0f).SetEase(_ease));
  return true;
}

}  // namespace game
