// The rate-game dialog, so far as the game-over screen reaches it: whether it
// may be shown now (CanDisplay), and its display, which does nothing while it
// may not. The stars, the slider and the submit and not-now answers join with
// the dialog itself.
//
// A screen of the stack with type RateGame, shown with the backdrop. Main thread only.
#pragma once

#include "game/ui/screens/ui_screen.h"

namespace game {

class UIRateGame : public UIScreen {
 public:
  // Songs started in this run that the dialog waits for.
  static constexpr int kSongsBeforeAsking = 4;

  UIRateGame() : UIScreen(UIType::RateGame) {}

  // False when the player switched it off, is younger than thirteen, or asked
  // for it later and that moment has not come; otherwise true from the fifth
  // song of the run on.
  bool CanDisplay() const;

  void Display(bool displayUIBackground) override;
};

}  // namespace game
