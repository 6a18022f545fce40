#include "game/ads/ad_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/format/clock.h"
#include "game/debug/debug.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/screens/ui_controller.h"
#include "game/ui/screens/ui_info.h"

namespace game {

AdController* AdController::Instance = nullptr;

namespace {

void FailedToLoadMessage() {
  if (UIController::Instance == nullptr) return;
  if (UIInfo* info = UIController::Instance->UIInfo()) info->FailedToLoadRewardBasedVideoAd();
}

}  // namespace

void AdController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AdController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

bool AdController::IsRewardBasedVideoAdLoaded() const { return false; }

void AdController::DisplayRewardBasedVideo(RewardBasedVideoAdType type) {
  if (!_admobRewardBasedVideoAd) {
    Debug::LogError(kRewardVideoDisabled);
    return;
  }
  if (IsRewardBasedVideoAdLoaded()) {
    // Shown by the ad network, which reports the reward and the close.
    _rewardBasedVideoAdType = type;
    return;
  }
  switch (type) {
    case RewardBasedVideoAdType::Currency:
    case RewardBasedVideoAdType::AdsTemporarilyDisabled:
      FailedToLoadMessage();
      break;
    case RewardBasedVideoAdType::GameContinue:
      // The song ends first; the message then opens over the game-over screen.
      if (UIController* controller = UIController::Instance) {
        controller->UIHide();
        controller->DisplayUIGameOver();
      }
      FailedToLoadMessage();
      break;
  }
}

void AdController::AdsTemporarilyDisabled() {
  SaveGameController* save = SaveGameController::Instance;
  if (save == nullptr) return;
  SaveGameData& record = save->SaveGameData();
  if (record.AdsTemporarilyDisabled) return;
  record.AdsTemporarilyDisabled = true;
  record.AdsTemporarilyDisabledTimeLeft = engine::Clock::Now().ToString();
  save->SaveGame();
}

}  // namespace game
