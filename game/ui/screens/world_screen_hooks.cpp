#include "game/ui/screens/world_screen_hooks.h"

#include "engine/platform/application.h"
#include "game/ads/ad_controller.h"
#include "game/services/game_controller.h"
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
  hooks.offerContinue = &OfferContinue;
  hooks.displayGameOver = [] {
    if (UIController::Instance != nullptr) UIController::Instance->DisplayUIGameOver();
  };
}

bool WorldScreenHooks::RewardVideoReady() {
  if (GameController::Instance == nullptr || !GameController::Instance->CheckInternetAvailability()) return false;
  if (engine::Application::IsEditor()) return true;
  return AdController::Instance != nullptr && AdController::Instance->IsRewardBasedVideoAdLoaded();
}

// The continue is offered at the third strike, while the song's last moment is
// still on screen, once per song, and only when a reward video is ready to pay
// for it: an offer that could only fail is never shown, and the third strike
// then ends the song with the game-over animation as usual.
bool WorldScreenHooks::OfferContinue() {
  UIController* controller = UIController::Instance;
  if (controller == nullptr || controller->ActiveUI() != UIType::Game) return false;
  const auto* offer = controller->Screen<UIGameContinue>(UIType::GameContinue);
  if (offer == nullptr || offer->GameContinueUsed() || !RewardVideoReady()) return false;
  controller->DisplayUIGameContinue();
  return controller->ActiveUI() == UIType::GameContinue;
}

}  // namespace game
