#include "game/ui/screens/ui_rate_game.h"

#include <algorithm>

#include "engine/format/clock.h"
#include "engine/format/date_time.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/services/game_controller.h"
#include "game/services/save/save_game_controller.h"

namespace game {

namespace {

// Minutes from now to the stored moment, 0 once it has passed. A moment of 0
// ticks was never set and holds nothing back.
double MinutesUntil(std::int64_t ticks) {
  const auto moment = engine::DateTime::FromTicks(ticks);
  if (!moment) return 0.0;
  return std::max(0.0, (*moment - engine::Clock::Now()).TotalMinutes());
}

}  // namespace

bool UIRateGame::CanDisplay() const {
  if (SaveGameController::Instance == nullptr) return false;
  const SaveGameData& record = SaveGameController::Instance->SaveGameData();
  if (!record.UIRateGameEnabled) return false;
  if (UIPrivacyController::CurrentAgeRange() == UIPrivacyController::AgeRangeType::YoungerThanThirteen) return false;
  if (MinutesUntil(record.UIRateGameNextShowTime) > 0.0) return false;
  return GameController::Instance != nullptr && GameController::Instance->GamePlayCounter() > kSongsBeforeAsking;
}

void UIRateGame::Display(bool displayUIBackground) {
  if (!CanDisplay()) return;
  UIScreen::Display(displayUIBackground);
}

}  // namespace game
