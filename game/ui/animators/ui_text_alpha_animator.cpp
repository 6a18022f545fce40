/*
 * Fades a label to a set alpha and back in two tweens of equal length. Capture stores the alpha to
 * return to, so a later change to the label's alpha is overwritten by the next cycle or restore.
 */
#include "game/ui/animators/ui_text_alpha_animator.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_tween.h"
#include "game/util/color_extension.h"

namespace game {

// Half alpha unless scene data says otherwise; the member itself starts at 0.
UITextAlphaAnimator::UITextAlphaAnimator() { _animationAlpha = 0.5f; }

void UITextAlphaAnimator::Capture() {
  _text = GetComponent<engine::Label>();
  if (auto* target = _text.Get()) _sourceAlpha = target->Alpha();
}

bool UITextAlphaAnimator::BuildCycle(engine::Sequence& cycle) {
  auto* target = _text.Get();
  if (target == nullptr) return false;
  cycle.Append(engine::UiTween::Fade(*target, _animationAlpha, _duration).SetEase(_ease))
      .Append(engine::UiTween::Fade(*target, _sourceAlpha, _duration).SetEase(_ease));
  return true;
}

bool UITextAlphaAnimator::BuildRestore(engine::Sequence& restore) {
  auto* target = _text.Get();
  if (target == nullptr) return false;
  restore.Append(engine::UiTween::Fade(*target, _sourceAlpha, 0.0f).SetEase(_ease));
  return true;
}

}  // namespace game
