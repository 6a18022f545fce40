/*
 * Resets the record by building a default one, carrying over the few members that outlive a reset,
 * and assigning it back whole.
 */
#include "game/services/save/save_game_data.h"

#include <utility>

#include "game/progression/mission_controller.h"

namespace game {

void SaveGameData::ResetGame() {
  SaveGameData fresh;
  fresh.Version = std::move(Version);
  fresh.UIRateGameEnabled = UIRateGameEnabled;
  fresh.UIRateGameNextShowTime = UIRateGameNextShowTime;
  fresh.AdsEnabled = AdsEnabled;
  fresh.AdsDelayCounter = AdsDelayCounter;
  fresh.HashOfContents = std::move(HashOfContents);
  *this = std::move(fresh);

  // These run after the assignment, so changes they make to the record are not overwritten.
  if (MissionController::Instance != nullptr) MissionController::Instance->ResetAllMissionsAndStartAtFirstMission();
  if (equipShopItemHook) equipShopItemHook();
}

void SaveGameData::NewGameReset() {}

}  // namespace game
