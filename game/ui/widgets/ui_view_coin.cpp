/*
 * Supplies the saved Coin total, or 0 while no save controller instance exists.
 */
#include "game/ui/widgets/ui_view_coin.h"

#include "game/services/save/save_game_controller.h"

namespace game {

std::int32_t UIViewCoin::SavedTotal() const {
  return SaveGameController::Instance != nullptr ? SaveGameController::Instance->SaveGameData().Coin : 0;
}

}  // namespace game
