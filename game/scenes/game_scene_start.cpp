#include "game/scenes/game_scene_start.h"

#include "engine/core/routine.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/services/audio_controller.h"
#include "game/ui/screens/ui_controller.h"

namespace game {

namespace {

// A scene without an age gate (a partial scene of a tool) still opens with its music and first screen.
void OpenWithoutGate(UIController& controller) {
  if (AudioController::Instance != nullptr)
    AudioController::Instance->PlayBackgroundMusic(AudioController::Instance->FirstBackgroundMusicToPlay());
  if (controller.FirstUI() == UIController::FirstUIType::Game) {
    controller.DisplayUIGame();
  } else {
    controller.DisplayUIMainMenu();
  }
}

engine::Routine OpenFirstScreen() {
  // After every Start of the scene, the screen controller's among them: the
  // launch layout and a hacked save's message come first, as the age gate
  // expects to find them.
  co_await engine::NextFrame();
  UIController* controller = UIController::Instance;
  if (controller == nullptr) co_return;
  if (UIPrivacyController::Instance != nullptr) {
    UIPrivacyController::Instance->DisplayPrivacy();
  } else {
    OpenWithoutGate(*controller);
  }
}

}  // namespace

void GameSceneStart::Start() { StartRoutine(OpenFirstScreen()); }

}  // namespace game
