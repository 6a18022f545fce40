#include "game/ui/animators/ui_text_color_animator.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_tween.h"
#include "game/util/color_extension.h"

namespace game {

UITextColorAnimator::UITextColorAnimator() { _animationColor = ColorExtension::Red; }

void UITextColorAnimator::Capture() {
  _text = GetComponent<engine::Label>();
  if (auto* target = _text.Get()) _sourceColor = target->GetColor();
}

bool UITextColorAnimator::BuildCycle(engine::Sequence& cycle) {
  auto* target = _text.Get();
  if (target == nullptr) return false;
  cycle.Append(engine::UiTween::ColorTo(*target, _animationColor, _duration).SetEase(_ease))
      .Append(engine::UiTween::ColorTo(*target, _sourceColor, _duration).SetEase(_ease));
  return true;
}

bool UITextColorAnimator::BuildRestore(engine::Sequence& restore) {
  auto* target = _text.Get();
  if (target == nullptr) return false;
  restore.Append(engine::UiTween::ColorTo(*target, _sourceColor, 0.0f).SetEase(_ease));
  return true;
}

}  // namespace game
