#include "game/ui/widgets/ui_text_misc_animate_and_pool.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/transform_tween.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tween.h"
#include "game/services/pool_controller.h"

namespace game {

namespace {

constexpr float kUpDuration = 1.0f;
constexpr float kRandomUpDuration = 0.5f;
// An animation type without a movement still waits this long before going back.
constexpr float kStillDuration = 1.0f;

}  // namespace

void UITextMiscAnimateAndPool::Awake() {
  _rectTransform = rectTransform();
  _text = GetComponent<engine::Label>();
}

void UITextMiscAnimateAndPool::OnDisable() { StopAnimation(); }

void UITextMiscAnimateAndPool::StartAnimationAndPool(AnimationType animationType) {
  // A text taken again while its last animation still runs must not be pulled
  // towards the old end by the old tweens, nor returned by the old wait.
  StopAnimation();
  _animation = animationType;
  float duration = kStillDuration;
  if (_animation == AnimationType::PositionToUp) {
    duration = kUpDuration;
    engine::Vector2 from = _rectTransform ? _rectTransform->AnchoredPosition() : engine::Vector2{};
    StartTweens({from.x, from.y + kRise}, duration);
  } else if (_animation == AnimationType::PositionToRandomUp) {
    duration = kRandomUpDuration;
    // Where it ends within its parent, wherever it started.
    StartTweens({engine::Random::Range(-kRandomSpread, kRandomSpread), kRise}, duration);
  }
  engine::Handle<UITextMiscAnimateAndPool> self(this);
  _coroutine = engine::Tween::DelayedCall(duration, [self] {
                 if (UITextMiscAnimateAndPool* text = self.Get()) text->FinishAndReturn();
               }).SetTarget(engine::Handle<engine::Object>(this));
}

void UITextMiscAnimateAndPool::StopAnimation() {
  _coroutine.Kill();
  _coroutine = {};
  for (engine::TweenHandle& tween : _tweens) {
    tween.Kill();
    tween = {};
  }
}

void UITextMiscAnimateAndPool::StartTweens(engine::Vector2 end, float duration) {
  if (_rectTransform) _tweens[0] = engine::TransformTween::AnchoredPosition(*_rectTransform, end, duration);
  _tweens[1] = engine::TransformTween::Scale(transform(), kEndScale, duration);
  if (_text) _tweens[2] = engine::UiTween::Fade(*_text, 0.0f, duration);
}

void UITextMiscAnimateAndPool::FinishAndReturn() {
  // The tweens may come after this wait in the frame's tween pass: they end where they were going first.
  for (engine::TweenHandle& tween : _tweens) tween.Complete();
  ReturnToPool();
}

void UITextMiscAnimateAndPool::ReturnToPool() {
  if (PoolController::Instance) {
    PoolController::Instance->ReturnPooledObject(PoolController::PoolType::Text, gameObject());
    return;
  }
  // Without a pool there is nowhere to keep it: it only stops showing.
  engine::Log::Warning(
      fmt::format("'{}' has no pool controller to return to; it is switched off", gameObject().Name()));
  gameObject().SetActive(false);
}

}  // namespace game
