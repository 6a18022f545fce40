#include "game/services/save/save_game_data.h"

#include <utility>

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

  if (resetAllMissionsHook) resetAllMissionsHook();
  if (equipShopItemHook) equipShopItemHook();
}

void SaveGameData::NewGameReset() {}

}  // namespace game
