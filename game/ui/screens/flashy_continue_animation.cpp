#include "game/ui/screens/flashy_continue_animation.h"

#include "game/debug/debug.h"

namespace game {

namespace {

// The routine takes fifteen steps and ends a second before the offer does; each
// of the seven steps per hide entry is one share of what is left.
constexpr float kSecondsLeftAtEnd = 1.0f;
constexpr float kStepsPerEntry = 7.0f;

}  // namespace

void FlashyContinueAnimation::SetHide(std::size_t index, bool on) {
  if (engine::GameObject* object = _hideTheseObjectsArray[index].Get()) object->SetActive(on);
}

void FlashyContinueAnimation::SetShow(std::size_t index, bool on) {
  if (engine::GameObject* object = _showTheseObjectsArray[index].Get()) object->SetActive(on);
}

void FlashyContinueAnimation::PlayContinueAnimation(float animationLenth) {
  if (_hideTheseObjectsArray.size() < kMinimumEntries || _showTheseObjectsArray.size() < _hideTheseObjectsArray.size()) {
    Debug::LogError("FlashyContinueAnimation: needs three hide and as many show objects; not played");
    return;
  }
  for (std::size_t i = 0; i < _hideTheseObjectsArray.size(); ++i) {
    SetHide(i, true);
    SetShow(i, false);
  }
  // A second play starts over rather than flashing twice at once.
  StopContinueAnimation();
  const float entries = static_cast<float>(_hideTheseObjectsArray.size());
  const float step = (animationLenth - kSecondsLeftAtEnd) / (kStepsPerEntry * entries);
  _animationCoroutine = StartRoutine(Flash(step));
}

void FlashyContinueAnimation::StopContinueAnimation() {
  if (_animationCoroutine.Valid()) StopRoutine(_animationCoroutine);
  _playing = false;
}

bool FlashyContinueAnimation::Playing() const { return _playing; }

engine::Routine FlashyContinueAnimation::Flash(float step) {
  _playing = true;
  co_await engine::WaitForSecondsRealtime(2.0 * step);
  SetHide(0, false);
  co_await engine::WaitForSecondsRealtime(step);
  SetShow(0, true);
  co_await engine::WaitForSecondsRealtime(step);
  SetShow(0, false);
  SetShow(1, true);
  co_await engine::WaitForSecondsRealtime(step);
  SetShow(1, false);
  SetShow(2, true);
  co_await engine::WaitForSecondsRealtime(step);
  co_await engine::WaitForSecondsRealtime(2.0 * step);
  SetHide(1, false);
  co_await engine::WaitForSecondsRealtime(step);
  SetShow(0, true);
  co_await engine::WaitForSecondsRealtime(step);
  SetShow(0, false);
  SetShow(1, true);
  co_await engine::WaitForSecondsRealtime(step);
  co_await engine::WaitForSecondsRealtime(2.0 * step);
  SetHide(2, false);
  co_await engine::WaitForSecondsRealtime(step);
  SetShow(0, true);
  co_await engine::WaitForSecondsRealtime(step);
  _playing = false;
}

}  // namespace game
