#include "game/ui/animators/ui_rect_transform_scale_animator.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tween.h"

namespace game {

namespace {

engine::WaitAwaiter Wait(double seconds, bool realTime) {
  return realTime ? engine::WaitForSecondsRealtime(seconds) : engine::WaitForSeconds(seconds);
}

}  // namespace

void UIRectTransformScaleAnimator::Awake() {
  _rectTransform = gameObject().rectTransform();
  if (engine::RectTransform* rect = _rectTransform.Get()) _sourceScale = rect->LocalScale();
}

void UIRectTransformScaleAnimator::Start() {
  if (_animateOnStart) StartAnimation();
}

void UIRectTransformScaleAnimator::StartAnimation() {
  if (_animating) return;
  _animationCoroutine = StartRoutine(Animate());
  _animating = true;
}

void UIRectTransformScaleAnimator::StopAnimation() {
  if (!_animationCoroutine.Valid()) return;
  StopRoutine(_animationCoroutine);
  Restore();
}

void UIRectTransformScaleAnimator::Restore() {
  _animating = false;
  _animationSequence.Kill();
  engine::RectTransform* rect = _rectTransform.Get();
  if (rect == nullptr) return;
  _animationSequence = engine::Sequence::Create();
  _animationSequence.Append(engine::TransformTween::Scale(*rect, _sourceScale, 0.0f).SetEase(_ease))
      .SetUpdate(_animateOnPause);
}

engine::Routine UIRectTransformScaleAnimator::Animate() {
  co_await Wait(_startDelay, _animateOnPause);
  while (true) {
    BuildCycle();
    co_await Wait(2.0 * _duration + _nextAnimationDelay, _animateOnPause);
    if (!_repeat) {
      // The routine ends by itself; stopping it from inside would stop the running frame.
      Restore();
      co_return;
    }
  }
}

void UIRectTransformScaleAnimator::BuildCycle() {
  _animationSequence.Kill();
  engine::RectTransform* rect = _rectTransform.Get();
  if (rect == nullptr) return;
  const engine::Vector3 out{_animationScale.x, _animationScale.y, _sourceScale.z};
  _animationSequence = engine::Sequence::Create();
  _animationSequence.Append(engine::TransformTween::Scale(*rect, out, _duration).SetEase(_ease))
      .Append(engine::TransformTween::Scale(*rect, _sourceScale, _duration).SetEase(_ease))
      .SetUpdate(_animateOnPause);
}

}  // namespace game
