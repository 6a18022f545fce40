/*
 * Each step works the amount out afresh from start, target and elapsed time, so rounding does not
 * build up from frame to frame.
 */
#include "game/ui/widgets/ui_counting_label.h"

#include "engine/core/time.h"
#include "engine/format/number_format.h"
#include "engine/ui/label.h"

namespace game {

void UICountingLabel::Start() { Show(SavedTotal()); }

void UICountingLabel::CountToSavedTotal(float duration) {
  counting_ = true;
  start_ = amount_;
  target_ = SavedTotal();
  elapsed_ = 0;
  duration_ = duration;
  startedInFrame_ = engine::Time::FrameCount();
  ShowStep();
}

void UICountingLabel::Update() {
  if (!counting_ || engine::Time::FrameCount() == startedInFrame_) return;
  elapsed_ += engine::Time::DeltaTime();
  ShowStep();
}

void UICountingLabel::ShowStep() {
  // Tested before the division below, so a zero duration never divides, and the count ends on the
  // exact target.
  if (elapsed_ >= duration_) {
    counting_ = false;
    Show(target_);
    return;
  }
  // From 100 to 200 in 0.5 seconds, 0.125 seconds in gives 125.
  const float value = static_cast<float>(start_) + static_cast<float>(target_ - start_) * elapsed_ / duration_;
  Show(static_cast<std::int32_t>(value));
}

void UICountingLabel::Show(std::int32_t amount) {
  amount_ = amount;
  if (engine::Label* label = TextLabel()) label->SetText(engine::NumberFormat::WithThousands(amount));
}

}  // namespace game
