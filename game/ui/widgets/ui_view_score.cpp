/*
 * Supplies the saved Score total, or 0 while no save controller instance exists.
 */
#include "game/ui/widgets/ui_view_score.h"

#include "game/services/save/save_game_controller.h"

namespace game {

std::int32_t UIViewScore::SavedTotal() const {
  return SaveGameController::Instance != nullptr ? SaveGameController::Instance->SaveGameData().Score : 0;
}

}  // namespace game
