// What the attention animators share: a timed routine that waits the start
// delay, builds one cycle of tweens, waits for it and the pause after it, and
// goes round again while _repeat holds; stopping kills the cycle and puts the
// captured look back in zero time.
//
// A member captures its target's look on creation (Capture), says what one
// cycle is (BuildCycle), how long the routine waits after building it
// (CycleSeconds) and how the captured look comes back (BuildRestore). The
// sequences run on real time when _animateOnPause, so the animation goes on
// while the game is paused. Main thread only; at most one sequence runs.
#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/tween/easing.h"
#include "engine/tween/sequence.h"

namespace game {

class TweenAnimator : public engine::Component {
 public:
  // Scene data, set before the object wakes. Seconds.
  engine::Ease _ease = engine::Ease::OutSine;
  float _startDelay = 0.0f;
  float _duration = 0.4f;
  float _nextAnimationDelay = 1.0f;
  // When false, one cycle, then the captured look comes back.
  bool _repeat = true;
  bool _animateOnStart = false;
  // Real time: tweens and waits ignore the time scale.
  bool _animateOnPause = false;

  bool Animating() const { return _animating; }
  // The routine's wait after building a cycle: one cycle and the pause after it.
  virtual float CycleSeconds() const = 0;

  // Nothing while it runs already.
  void StartAnimation();
  // Nothing when it never started; otherwise the captured look comes back at once.
  void StopAnimation();

 protected:
  void Awake() override { Capture(); }
  void Start() override;

  virtual void Capture() = 0;
  // Appends one cycle's tweens; false when the target is gone.
  virtual bool BuildCycle(engine::Sequence& cycle) = 0;
  // Appends the zero-time return to the captured look; false when the target is gone.
  virtual bool BuildRestore(engine::Sequence& restore) = 0;
  // The keyframe paths build their first cycle at once.
  virtual bool HasStartDelay() const { return true; }
  // Once, after the start delay.
  virtual void BeforeFirstCycle() {}
  // The double scale eases its whole cycle instead of each step.
  virtual bool EasesWholeCycle() const { return false; }

 private:
  engine::Routine Animate();
  void NextCycle();
  // The captured look back; the routine is left alone.
  void Restore();

  bool _animating = false;
  engine::RoutineHandle _animationCoroutine;
  engine::Sequence _animationSequence;
};

}  // namespace game
