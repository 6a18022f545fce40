/*
 * Polls for a new press each frame and turns it into a start or a restart, depending on the
 * world's game state.
 */
#include "game/scenes/click_to_play.h"

#include "engine/input/input.h"
#include "game/gameplay/world_controller.h"

namespace game {

bool ClickToPlay::PressedThisFrame() {
  if (engine::Input::GetMouseButtonDown(0)) return true;
  for (int i = 0; i < engine::Input::TouchCount(); ++i)
    if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
  return false;
}

void ClickToPlay::Update() {
  WorldController* world = WorldController::Instance;
  // The world is tested first, so no input is read while there is no world instance.
  if (world == nullptr || !PressedThisFrame()) return;
  using State = WorldController::GameStateType;
  switch (world->GameState()) {
    case State::GameNotPlaying:
      world->StartGame();
      break;
    case State::GameOver:
      world->ClearGame();
      world->StartGame();
      break;
    default:
      break;
  }
}

}  // namespace game
