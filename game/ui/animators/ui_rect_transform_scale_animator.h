// A pulse of a UI element's scale to catch the eye: out to _animationScale and
// back to the captured scale, then a pause, for as long as it runs. Started and
// stopped by other code (the main menu's mission badge) or by itself at start;
// stopping puts the captured scale back.
//
// On the object it animates; the scale is captured on creation. Main thread only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/core/routine.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/tween/easing.h"
#include "engine/tween/sequence.h"

namespace game {

class UIRectTransformScaleAnimator : public engine::Component {
 public:
  // Scene data, set before the object wakes. Seconds.
  engine::Vector2 _animationScale{1.04f, 1.04f};
  engine::Ease _ease = engine::Ease::OutSine;
  float _startDelay = 0.0f;
  float _duration = 0.4f;
  float _nextAnimationDelay = 1.0f;
  bool _repeat = true;
  bool _animateOnStart = false;
  // Real time: the pulse goes on while the game is paused.
  bool _animateOnPause = false;

  bool Animating() const { return _animating; }
  engine::Vector3 SourceScale() const { return _sourceScale; }

  // Nothing while it runs already.
  void StartAnimation();
  // Nothing when it never started; otherwise the captured scale comes back at once.
  void StopAnimation();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Animate();
  void BuildCycle();
  // The captured scale back in zero time; the routine is left alone.
  void Restore();

  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Vector3 _sourceScale{1, 1, 1};
  bool _animating = false;
  engine::RoutineHandle _animationCoroutine;
  engine::Sequence _animationSequence;
};

}  // namespace game
