/*
 * Ties the stopping of game time to the pause screen's place on the stack: Display pushes the
 * screen and then pauses, Hide pops it and then resumes. When pausing is forbidden, Display
 * returns before the base call, so the stack, the backdrop and the clock all stay as they were.
 */
#include "game/ui/screens/ui_pause.h"

#include <fmt/format.h>

#include "game/ads/ad_controller.h"
#include "game/debug/debug.h"
#include "game/services/game_controller.h"

namespace game {

void UIPause::SetNowPlaying(int songNumber) {
  if (songNumber < 0 || static_cast<std::size_t>(songNumber) >= _songTitles.size()) {
    Debug::LogError(fmt::format("UIPause: no title for song {}", songNumber));
    return;
  }
  if (engine::Label* label = _nowPlayingText.Get())
    label->SetText(fmt::format("{}{}", kNowPlaying, _songTitles[static_cast<std::size_t>(songNumber)]));
}

void UIPause::Display(bool displayUIBackground) {
  if (!_pauseEnabled) return;
  UIScreen::Display(displayUIBackground);
  if (GameController::Instance != nullptr) GameController::Instance->PauseGame();
  if (AdController::Instance != nullptr) AdController::Instance->CheckInternetConnectionAndRequest();
}

void UIPause::Hide(bool hideUIBackground) {
  UIScreen::Hide(hideUIBackground);
  if (GameController::Instance != nullptr) GameController::Instance->ResumeGame();
}

}  // namespace game
