// A double beat of a UI element's scale: out to the first scale and back, then
// out to the second, larger one and back, the whole four steps shaped by one
// curve; then a rest.
//
// On the object it animates; the scale is captured on creation. Main thread only.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/math/vector3.h"
#include "game/ui/animators/tween_animator.h"

namespace game {

class UIRectTransformDoubleScaleAnimator : public TweenAnimator {
 public:
  // Scene data. Seconds; these two stand for _duration.
  engine::Vector3 _animationFirstScale{1.04f, 1.04f, 1.04f};
  engine::Vector3 _animationSecondScale{1.08f, 1.08f, 1.08f};
  float _firstScaleDuration = 0.2f;
  float _secondScaleDuration = 0.2f;

  UIRectTransformDoubleScaleAnimator() { _nextAnimationDelay = 0.8f; }

  engine::Vector3 SourceScale() const { return _sourceScale; }
  float CycleSeconds() const override {
    return 2.0f * _firstScaleDuration + 2.0f * _secondScaleDuration + 0.05f + _nextAnimationDelay;
  }

 protected:
  void Capture() override;
  bool BuildCycle(engine::Sequence& cycle) override;
  bool BuildRestore(engine::Sequence& restore) override;
  bool EasesWholeCycle() const override { return true; }

 private:
  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Vector3 _sourceScale{1, 1, 1};
};

}  // namespace game
