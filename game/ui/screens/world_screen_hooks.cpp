#include "game/ui/screens/world_screen_hooks.h"

#include "game/ui/screens/ui_controller.h"
#include "game/ui/screens/ui_game_continue.h"
#include "game/ui/screens/ui_pause.h"

namespace game {

namespace {

using UIType = UIController::UIType;

UIPause* Pause() {
  return UIController::Instance != nullptr ? UIController::Instance->Screen<UIPause>(UIType::Pause) : nullptr;
}

}  // namespace

void WorldScreenHooks::Bind(WorldController::Hooks& hooks) {
  hooks.setPause = [](bool allowed) {
    if (UIPause* pause = Pause()) pause->SetPause(allowed);
  };
  hooks.setNowPlaying = [](int song) {
    if (UIPause* pause = Pause()) pause->SetNowPlaying(song);
  };
  hooks.pauseScreenActive = [] {
    return UIController::Instance != nullptr && UIController::Instance->ActiveUI() == UIType::Pause;
  };
  hooks.displayGameOver = &SongEnded;
}

void WorldScreenHooks::SongEnded() {
  UIController* controller = UIController::Instance;
  if (controller == nullptr) return;
  const auto* offer = controller->Screen<UIGameContinue>(UIType::GameContinue);
  if (offer != nullptr && !offer->GameContinueUsed()) {
    controller->DisplayUIGameContinue();
  } else {
    controller->DisplayUIGameOver();
  }
}

}  // namespace game
