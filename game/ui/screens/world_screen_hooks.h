// Binds the play loop's hooks that the screens answer: whether pausing is
// allowed and which song is named (the pause screen), whether the pause screen
// is on top, the continue offer at the third strike, and the game-over screen
// at the end of a song.
//
// Each hook looks the screen controller up when it is called; without one it
// does nothing (the pause screen counts as not on top, no continue is offered).
// Bound by the scene where it builds the play loop, before the loop wakes.
#pragma once

#include "game/gameplay/world_controller.h"

namespace game {

class WorldScreenHooks {
 public:
  static void Bind(WorldController::Hooks& hooks);

  // The third strike: opens the continue offer when this song may still be
  // continued; true when the offer is now on top.
  static bool OfferContinue();
  // Whether a continue can be paid for now: a reward video is loaded (the
  // editor grants one at once) and the network is there.
  static bool RewardVideoReady();
};

}  // namespace game
