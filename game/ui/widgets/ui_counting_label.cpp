/*
 * Interpolates linearly from the shown amount to the saved total. A request stores the start,
 * target and duration and draws the first step at once; Update then adds frame time and draws
 * again until the duration is reached.
 */
#include "game/ui/widgets/ui_counting_label.h"

#include <string_view>

#include "engine/core/time.h"
#include "engine/format/number_format.h"
#include "engine/ui/label.h"

namespace game {

namespace {
// The longest total shown ("-2,147,483,648") and every character a total is written with.
constexpr std::size_t kLongestTotal = 14;
constexpr std::string_view kTotalCharacters = "-0123456789,";
}  // namespace

void UICountingLabel::ReserveForTotals(engine::Label& label) {
  label.ReserveText(kLongestTotal);
  label.ReserveGlyphs(kTotalCharacters);
}

void UICountingLabel::Start() { Show(SavedTotal()); }

void UICountingLabel::CountToSavedTotal(float duration) {
  _counting = true;
  _start = _amount;
  _target = SavedTotal();
  _elapsed = 0;
  _duration = duration;
  _startedInFrame = engine::Time::FrameCount();
  ShowStep();
}

void UICountingLabel::Update() {
  // The delta of the request's own frame is time from before the request, so counting it would
  // start ahead.
  if (!_counting || engine::Time::FrameCount() == _startedInFrame) return;
  _elapsed += engine::Time::DeltaTime();
  ShowStep();
}

void UICountingLabel::ShowStep() {
  // Catches a duration of 0 before the division below.
  if (_elapsed >= _duration) {
    _counting = false;
    Show(_target);
    return;
  }
  // From 100 to 200 over 0.5 s, 0.25 s in shows 150; fractions are cut off.
  const float value = static_cast<float>(_start) + static_cast<float>(_target - _start) * _elapsed / _duration;
  Show(static_cast<std::int32_t>(value));
}

void UICountingLabel::Show(std::int32_t amount) {
  _amount = amount;
  if (engine::Label* label = TextLabel()) label->SetText(engine::NumberFormat::WithThousands(amount));
}

}  // namespace game
