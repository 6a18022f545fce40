/*
 * Runs the animation as a coroutine that builds a sequence, sleeps for CycleSeconds, then builds
 * the next one or restores the look and ends. The sleep and the tweens are timed separately, so a
 * CycleSeconds shorter than the sequence would cut it off. One member holds both the cycle and the
 * return, and each new sequence kills the one before.
 */
#include "game/ui/animators/tween_animator.h"

namespace game {

namespace {

engine::WaitAwaiter Wait(double seconds, bool realTime) {
  return realTime ? engine::WaitForSecondsRealtime(seconds) : engine::WaitForSeconds(seconds);
}

}  // namespace

void TweenAnimator::Start() {
  if (_animateOnStart) StartAnimation();
}

void TweenAnimator::StartAnimation() {
  if (_animating) return;
  _animationCoroutine = StartRoutine(Animate());
  _animating = true;
}

void TweenAnimator::StopAnimation() {
  if (!_animationCoroutine.Valid()) return;
  StopRoutine(_animationCoroutine);
  Restore();
}

void TweenAnimator::Restore() {
  _animating = false;
  // Killed first, so a half-played cycle cannot go on writing to the target against the return.
  _animationSequence.Kill();
  _animationSequence = engine::Sequence::Create();
  if (!BuildRestore(_animationSequence)) return;
  // Where steps carry their own curves the outer one stays linear, so they are not bent twice.
  _animationSequence.SetEase(EasesWholeCycle() ? _ease : engine::Ease::Linear).SetUpdate(_animateOnPause);
}

engine::Routine TweenAnimator::Animate() {
  if (HasStartDelay()) co_await Wait(_startDelay, _animateOnPause);
  BeforeFirstCycle();
  while (true) {
    NextCycle();
    co_await Wait(CycleSeconds(), _animateOnPause);
    if (!_repeat) {
      // The routine ends by itself; stopping it from inside would stop the running frame.
      Restore();
      co_return;
    }
  }
}

void TweenAnimator::NextCycle() {
  _animationSequence.Kill();
  _animationSequence = engine::Sequence::Create();
  if (!BuildCycle(_animationSequence)) return;
  if (EasesWholeCycle()) _animationSequence.SetEase(_ease);
  _animationSequence.SetUpdate(_animateOnPause);
}

}  // namespace game
