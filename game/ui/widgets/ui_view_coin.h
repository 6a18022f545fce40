// The coin total on screen: GameController asks it to count to the save
// record's Coin after every change (see UICountingLabel). Coins a reward or a
// claim brings also show as "+N" beside it, which rises a little and fades on
// real time (the paused screens pay too). Placed by the scene.
#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "engine/math/vector2.h"
#include "engine/ui/label.h"
#include "game/ui/widgets/ui_counting_label.h"

namespace game {

class UIViewCoin : public UICountingLabel {
 public:
  // Set by the scene.
  engine::Handle<engine::Label> _coinText;
  // Optional: the "+N" label, and how long it shows.
  engine::Handle<engine::Label> _gainText;
  float _gainSeconds = 2.0f;

  // Counts from the shown amount to the saved Coin in `duration` seconds of game time.
  void UpdateCoinText(float duration) { CountToSavedTotal(duration); }
  std::int32_t CoinAmount() const { return ShownAmount(); }
  // "+amount" beside the total, from now on for _gainSeconds.
  void ShowGain(std::int32_t amount);

 protected:
  std::int32_t SavedTotal() const override;
  engine::Label* TextLabel() const override { return _coinText.Get(); }
  void Update() override;

 private:
  // How far the label rises while it shows, in canvas units.
  static constexpr float kGainRise = 36;
  static constexpr float kGainGap = 20;

  float _gainLeft = 0;
  engine::Vector2 _gainRestPosition;
};

}  // namespace game
