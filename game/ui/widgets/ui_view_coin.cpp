/*
 * Runs two displays from one Update: the inherited count on game time and the gain label on real
 * time. ShowGain arms a countdown, from which Update derives the fade and rise; at zero the label
 * is hidden and put back.
 */
#include "game/ui/widgets/ui_view_coin.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "game/services/save/save_game_controller.h"

namespace game {

void UIViewCoin::ShowGain(std::int32_t amount) {
  engine::Label* gain = _gainText.Get();
  if (gain == nullptr || amount <= 0) return;
  // Read only while no gain runs: a running one has already moved the label, and successive gains
  // would creep upwards.
  if (_gainLeft <= 0 && gain->rectTransform() != nullptr) _gainRestPosition = gain->rectTransform()->AnchoredPosition();
  gain->SetText(fmt::format("+{}", amount));
  gain->SetAlpha(1.0f);
  gain->gameObject().SetActive(true);
  _gainLeft = _gainSeconds;
}

void UIViewCoin::Update() {
  // Comes before the early return so the total counts without a gain, and before its width is
  // measured below.
  UICountingLabel::Update();
  if (_gainLeft <= 0) return;
  engine::Label* gain = _gainText.Get();
  if (gain == nullptr) return;
  _gainLeft = std::max(0.0f, _gainLeft - engine::Time::UnscaledDeltaTime());
  // With 0.5 of 2 seconds left this is 0.75: alpha 0.5, risen by 27.
  const float shown = _gainSeconds > 0 ? 1.0f - _gainLeft / _gainSeconds : 1.0f;
  // Full for the first half, then fading out.
  gain->SetAlpha(std::min(1.0f, 2.0f * (1.0f - shown)));
  // Just after the total as it reads now, while it counts up.
  float x = _gainRestPosition.x;
  const engine::Label* total = _coinText.Get();
  if (total != nullptr && total->rectTransform() != nullptr)
    x = total->rectTransform()->AnchoredPosition().x + total->PreferredWidth() + kGainGap;
  if (engine::RectTransform* rect = gain->rectTransform())
    rect->SetAnchoredPosition({x, _gainRestPosition.y + kGainRise * shown});
  if (_gainLeft > 0) return;
  gain->gameObject().SetActive(false);
  if (engine::RectTransform* rect = gain->rectTransform()) rect->SetAnchoredPosition(_gainRestPosition);
}

std::int32_t UIViewCoin::SavedTotal() const {
  return SaveGameController::Instance != nullptr ? SaveGameController::Instance->SaveGameData().Coin : 0;
}

}  // namespace game
