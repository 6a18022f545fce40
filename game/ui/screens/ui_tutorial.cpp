#include "game/ui/screens/ui_tutorial.h"

#include "game/privacy/analytics_controller.h"
#include "game/services/game_controller.h"
#include "game/services/save/save_game_controller.h"

namespace game {

void UITutorial::DisplayTutorial() {
  if (!_tutorialEnabled) return;
  if (SaveGameController::Instance == nullptr || !SaveGameController::Instance->SaveGameData().TutorialEnabled) return;
  const bool firstSong = GameController::Instance != nullptr && GameController::Instance->GamePlayCounter() <= 1;
  if (_displayType == DisplayType::Always || firstSong) {
    if (UIController::Instance != nullptr) UIController::Instance->DisplayUITutorial();
  }
}

void UITutorial::Display(bool displayUIBackground) {
  UIScreen::Display(displayUIBackground);
  if (GameController::Instance != nullptr) GameController::Instance->PauseGame();
  if (AnalyticsController::Instance != nullptr) AnalyticsController::Instance->CustomEvent("UITutorial");
}

void UITutorial::Hide(bool hideUIBackground) {
  UIScreen::Hide(hideUIBackground);
  if (GameController::Instance != nullptr) GameController::Instance->ResumeGame();
}

}  // namespace game
