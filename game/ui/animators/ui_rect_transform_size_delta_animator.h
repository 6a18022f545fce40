// A UI element grows or shrinks to _animationSizeDelta and back to its captured
// size, then rests.
//
// On the object it animates; the size is captured on creation. Main thread only.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/math/vector2.h"
#include "game/ui/animators/tween_animator.h"

namespace game {

class UIRectTransformSizeDeltaAnimator : public TweenAnimator {
 public:
  // Scene data.
  engine::Vector2 _animationSizeDelta{0.0f, 0.0f};

  engine::Vector2 SourceSizeDelta() const { return _sourceSizeDelta; }
  float CycleSeconds() const override { return 2.0f * _duration + _nextAnimationDelay; }

 protected:
  void Capture() override;
  bool BuildCycle(engine::Sequence& cycle) override;
  bool BuildRestore(engine::Sequence& restore) override;

 private:
  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Vector2 _sourceSizeDelta;
};

}  // namespace game
