#include "game/ui/animators/ui_image_color_animator.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_tween.h"
#include "game/util/color_extension.h"

namespace game {

UIImageColorAnimator::UIImageColorAnimator() { _animationColor = ColorExtension::Red; }

void UIImageColorAnimator::Capture() {
  _image = GetComponent<engine::Image>();
  if (auto* target = _image.Get()) _sourceColor = target->GetColor();
}

bool UIImageColorAnimator::BuildCycle(engine::Sequence& cycle) {
  auto* target = _image.Get();
  if (target == nullptr) return false;
  cycle.Append(engine::UiTween::ColorTo(*target, _animationColor, _duration).SetEase(_ease))
      .Append(engine::UiTween::ColorTo(*target, _sourceColor, _duration).SetEase(_ease));
  return true;
}

bool UIImageColorAnimator::BuildRestore(engine::Sequence& restore) {
  auto* target = _image.Get();
  if (target == nullptr) return false;
  restore.Append(engine::UiTween::ColorTo(*target, _sourceColor, 0.0f).SetEase(_ease));
  return true;
}

}  // namespace game
