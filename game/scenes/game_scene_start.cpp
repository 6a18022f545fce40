#include "game/scenes/game_scene_start.h"

#include "engine/core/routine.h"
#include "game/services/audio_controller.h"
#include "game/ui/screens/ui_controller.h"

namespace game {

namespace {

engine::Routine OpenFirstScreen() {
  // After every Start of the scene, the screen controller's among them: the
  // launch layout and a hacked save's message come first, as the age gate
  // would find them.
  co_await engine::NextFrame();
  UIController* controller = UIController::Instance;
  if (controller == nullptr) co_return;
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
  StartRoutine(OpenFirstScreen());
}

}  // namespace game
