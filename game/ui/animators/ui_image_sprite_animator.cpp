/*
 * Swaps an image's sprite back and forth, with tweens to the image's captured colour as timers.
 * Capture stores the colour and sprite once, and the swaps hang on the ends of the tweens that
 * BuildCycle and BuildRestore append.
 */
#include "game/ui/animators/ui_image_sprite_animator.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_tween.h"

namespace game {

namespace {

// A stop shows the captured sprite this long after it was asked.
constexpr float kRestoreSeconds = 0.01f;

}  // namespace

void UIImageSpriteAnimator::Capture() {
  _image = GetComponent<engine::Image>();
  if (auto* image = _image.Get()) {
    _sourceColor = image->GetColor();
    _sourceSprite = image->Sprite();
  }
}

void UIImageSpriteAnimator::AnimationSprite() {
  // Looked up again on each call, since the image may be gone by the time a tween ends.
  if (auto* image = _image.Get()) image->SetSprite(_animationSprite);
}

void UIImageSpriteAnimator::SourceSprite() {
  if (auto* image = _image.Get()) image->SetSprite(_sourceSprite);
}

bool UIImageSpriteAnimator::BuildCycle(engine::Sequence& cycle) {
  auto* image = _image.Get();
  if (image == nullptr) return false;
  // With _duration 0.4 and a pause of 1, the animation sprite appears at 0.4 seconds, the captured
  // one returns at 0.8, and the next cycle is built at 1.8.
  cycle.Append(engine::UiTween::ColorTo(*image, _sourceColor, _duration).SetEase(_ease).OnComplete([this] {
         AnimationSprite();
       }))
      .Append(engine::UiTween::ColorTo(*image, _sourceColor, _duration).SetEase(_ease).OnComplete([this] {
        SourceSprite();
      }));
  return true;
}

bool UIImageSpriteAnimator::BuildRestore(engine::Sequence& restore) {
  auto* image = _image.Get();
  if (image == nullptr) return false;
  restore.Append(engine::UiTween::ColorTo(*image, _sourceColor, kRestoreSeconds).SetEase(_ease).OnComplete([this] {
    SourceSprite();
  }));
  return true;
}

}  // namespace game
