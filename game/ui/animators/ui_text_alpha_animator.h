// A flash of a label's alpha: to _animationAlpha and back to the captured one, then a rest.
//
// On the object it animates; the look is captured on creation. Main thread only.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "game/ui/animators/tween_animator.h"

namespace game {

class UITextAlphaAnimator : public TweenAnimator {
 public:
  // Scene data.
  float _animationAlpha{};

  UITextAlphaAnimator();

  float SourceAlpha() const { return _sourceAlpha; }
  float CycleSeconds() const override { return 2.0f * _duration + _nextAnimationDelay; }

 protected:
  void Capture() override;
  bool BuildCycle(engine::Sequence& cycle) override;
  bool BuildRestore(engine::Sequence& restore) override;

 private:
  engine::Handle<engine::Label> _text;
  float _sourceAlpha{};
};

}  // namespace game
