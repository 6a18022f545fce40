// The score total on screen: GameController asks it to count to the save
// record's Score after every change (see UICountingLabel). Placed by the scene.
#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "game/ui/widgets/ui_counting_label.h"

namespace game {

class UIViewScore : public UICountingLabel {
 public:
  // Set by the scene.
  engine::Handle<engine::Label> _scoreText;

  // Counts from the shown amount to the saved Score in `duration` seconds of game time.
  void UpdateScoreText(float duration) { CountToSavedTotal(duration); }
  std::int32_t ScoreAmount() const { return ShownAmount(); }

 protected:
  std::int32_t SavedTotal() const override;
  engine::Label* TextLabel() const override { return _scoreText.Get(); }
};

}  // namespace game
