#include "game/ads/ad_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/core/engine.h"
#include "engine/format/clock.h"
#include "engine/platform/application.h"
#include "engine/platform/reachability.h"
#include "game/debug/debug.h"
#include "game/gameplay/world_controller.h"
#include "game/privacy/ui_privacy_controller.h"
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
      // The play loop ends it, so that its state says the song is over, and
      // opens the game-over screen itself.
      if (UIController* controller = UIController::Instance) {
        controller->UIHide();
        if (WorldController::Instance != nullptr) {
          WorldController::Instance->UIGameContinueFailed();
        } else {
          controller->DisplayUIGameOver();
        }
      }
      FailedToLoadMessage();
      break;
  }
}

bool AdController::Reachable() { return engine::Engine::Current().Service<engine::Reachability>().Reachable(); }

bool AdController::AdsAllowed() {
  const SaveGameController* save = SaveGameController::Instance;
  if (save == nullptr) return false;
  const SaveGameData& record = save->SaveGameData();
  return record.AdsEnabled && !record.AdsTemporarilyDisabled;
}

void AdController::DisplayBanner() {
  if (!_admobBannerAd) {
    Debug::LogError(kBannerDisabled);
    return;
  }
  if (!AdsAllowed() || !Reachable()) return;
  // The network's banner is shown here once the network is linked.
}

void AdController::HideBanner() {
  if (!_admobBannerAd) return;
}

void AdController::DisplayInterstitial() {
  if (!_admobInterstitialAd) {
    Debug::LogError(kInterstitialDisabled);
    return;
  }
  if (!AdsAllowed() || !_interstitialReady) return;
  if (SaveGameController::Instance->SaveGameData().AdsDelayCounter > 0) return;
  // The cool-down starts whether or not an interstitial was there to show.
  _nextInterstitialRoutine = StartRoutine(NextInterstitialTimer());
}

void AdController::HideInterstitial() {
  if (!_admobInterstitialAd) Debug::LogError(kInterstitialDisabled);
}

void AdController::CheckInternetConnectionAndRequest() {
  if (engine::Application::IsEditor() || !Reachable()) return;
  // The ads that are not loaded are asked for again here once the network is linked.
}

engine::Routine AdController::NextInterstitialTimer() {
  _interstitialReady = false;
  co_await engine::WaitForSeconds(_secondsUntilNextInterstitial);
  _interstitialReady = true;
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

// --- the age gate's set-up ---

void AdController::SetupAdmob() { _admobInitialized = true; }

void AdController::CustomBannerPrivacyCheck() {
  using AgeRangeType = UIPrivacyController::AgeRangeType;
  const AgeRangeType range = UIPrivacyController::CurrentAgeRange();
  const SaveGameController* save = SaveGameController::Instance;
  const bool optedOut = save != nullptr && save->SaveGameData().CCPAComplianceEnabled;
  if (range == AgeRangeType::YoungerThanThirteen || range == AgeRangeType::ThirteenToSeventeen || optedOut)
    _customAdInitialized = false;
}

}  // namespace game
