#include "game/ui/screens/flashy_continue_animation.h"

#include "game/debug/debug.h"

namespace game {

namespace {

// A step is one share, seven per hide entry, of the offer's length less a
// second; the routine takes fifteen of them, so it is over well before the offer.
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

// Each hide entry in turn goes out, and then a light runs along the show
// entries up to the last one not yet lit, where it stays: the row fills from
// the far end.
engine::Routine FlashyContinueAnimation::Flash(float step) {
  _playing = true;
  for (std::size_t entry = 0; entry < kMinimumEntries; ++entry) {
    co_await engine::WaitForSecondsRealtime(2.0 * step);
    SetHide(entry, false);
    co_await engine::WaitForSecondsRealtime(step);
    for (std::size_t light = 0; light < kMinimumEntries - entry; ++light) {
      if (light > 0) SetShow(light - 1, false);
      SetShow(light, true);
      co_await engine::WaitForSecondsRealtime(step);
    }
  }
  _playing = false;
}

}  // namespace game
