#include "game/scenes/game_scene_start.h"

#include "game/services/audio_controller.h"
#include "game/ui/screens/ui_controller.h"

namespace game {

namespace {

void OpenFirstScreen() {
  UIController* controller = UIController::Instance;
  if (controller == nullptr) return;
  if (controller->FirstUI() == UIController::FirstUIType::Game) {
    controller->DisplayUIGame();
  } else {
    controller->DisplayUIMainMenu();
  }
}

}  // namespace

void GameSceneStart::Start() {
  // The age gate's closing starts the music and opens the first screen once it
  // exists; until then the scene opens with both.
  if (AudioController::Instance != nullptr)
    AudioController::Instance->PlayBackgroundMusic(AudioController::Instance->FirstBackgroundMusicToPlay());
  OpenFirstScreen();
}

}  // namespace game
