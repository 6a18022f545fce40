// A path of a UI element's anchored position through keyframes, one after the other,
// each with its own delay, length and curve. A single pass ends back on the
// first keyframe. Only _repeat, _animateOnStart and _animateOnPause of the
// shared settings apply.
//
// On the object it animates. Main thread only.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "game/ui/animators/ui_rect_transform_anchored_position_animator_data.h"
#include "game/ui/animators/tween_animator.h"

namespace game {

class UIRectTransformAnchoredPositionAnimator : public TweenAnimator {
 public:
  // Scene data, in path order.
  std::vector<UIRectTransformAnchoredPositionAnimatorData> _uiRectTransformAnchoredPositionAnimatorDataArray;

  // Every delay and move of the path.
  float CycleSeconds() const override;

  // A keyframe's image change.
  static void AnimationOnComplete(engine::Image* image, const engine::SpriteRef& sprite, engine::Color color);

 protected:
  void Capture() override;
  bool BuildCycle(engine::Sequence& cycle) override;
  bool BuildRestore(engine::Sequence& restore) override;
  bool HasStartDelay() const override { return false; }

 private:
  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Handle<engine::Image> _image;
};

}  // namespace game
