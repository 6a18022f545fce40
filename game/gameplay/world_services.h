// Binds the play loop's hooks that the game's services answer: pools, the save
// record, audio, score and coins, and missions. Each hook looks its controller
// up when it is called, so the order in which the scene makes the controllers
// does not matter; a controller that is not there makes its hook do nothing
// (and answer empty weights, full volume, no games played).
//
// The hooks of the paddles, canvases, screens, falling objects and analytics
// are left to the classes that own those calls.
#pragma once

#include "game/gameplay/world_controller.h"

namespace game {

class WorldServices {
 public:
  static void Bind(WorldController::Hooks& hooks);

 private:
  static void BindPools(WorldController::Hooks& hooks);
  static void BindSaveRecord(WorldController::Hooks& hooks);
  static void BindAudio(WorldController::Hooks& hooks);
  static void BindScoreAndMissions(WorldController::Hooks& hooks);
  // The quit and continue events of the play loop, through the analytics controller.
  static void BindAnalytics(WorldController::Hooks& hooks);
};

}  // namespace game
