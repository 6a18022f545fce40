// A blink of an image's picture: _animationSprite for _duration, then the
// captured sprite again for _duration, then a rest. The two colour tweens of a
// cycle only keep time; the sprite changes at their ends.
//
// On the object it animates; colour and sprite are captured on creation. Main thread only.
#pragma once

#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "game/ui/animators/tween_animator.h"

namespace game {

class UIImageSpriteAnimator : public TweenAnimator {
 public:
  // Scene data.
  engine::SpriteRef _animationSprite;

  const engine::SpriteRef& CapturedSprite() const { return _sourceSprite; }
  float CycleSeconds() const override { return 2.0f * _duration + _nextAnimationDelay; }

  // The image shows the blink's sprite / its captured one.
  void AnimationSprite();
  void SourceSprite();

 protected:
  void Capture() override;
  bool BuildCycle(engine::Sequence& cycle) override;
  bool BuildRestore(engine::Sequence& restore) override;

 private:
  engine::Handle<engine::Image> _image;
  engine::Color _sourceColor;
  engine::SpriteRef _sourceSprite;
};

}  // namespace game
