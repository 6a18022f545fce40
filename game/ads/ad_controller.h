// The game's one advertising component, so far as the screens reach it: the
// reward video for coins, for an hour without ads or for a continue, the
// one-hour ad suspension, the banner and the interstitial with the rules that
// hold them back, and whether the studio's own web banner is on screen (the
// back key is ignored while it is).
//
// No ad network is linked yet, so no banner, interstitial or reward-video
// object exists: a reward video never counts as loaded (asking for one tells
// the player through the information dialog), and a banner or interstitial
// that passes its checks finds nothing to show. The interstitial's cool-down
// runs all the same.
//
// A game-wide singleton: a second instance destroys its own object. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/routine.h"

namespace game {

class AdController : public engine::Component {
 public:
  // What the reward video last started is for.
  enum class RewardBasedVideoAdType : std::int32_t { Currency = 0, AdsTemporarilyDisabled = 1, GameContinue = 2 };
  friend constexpr auto EnumNameTable(RewardBasedVideoAdType) {
    using enum RewardBasedVideoAdType;
    return std::to_array<engine::EnumName<RewardBasedVideoAdType>>(
        {{Currency, "Currency"}, {AdsTemporarilyDisabled, "AdsTemporarilyDisabled"}, {GameContinue, "GameContinue"}});
  }

  static constexpr const char* kRewardVideoDisabled = "Ad Error - Must enable admob reward based video ad.";
  static constexpr const char* kBannerDisabled = "Ad Error - Must enable admob banner ad.";
  static constexpr const char* kInterstitialDisabled = "Ad Error - Must enable admob interstitial ad.";
  // The stored moment of a suspension, in the shared date-time text.
  static constexpr const char* _dateFormat = "MM/dd/yyyy hh:mm:ss tt";

  static AdController* Instance;

  // Scene data.
  bool _admobBannerAd = true;
  bool _admobInterstitialAd = true;
  // Cool-down after each interstitial that passes its checks, seconds of game time.
  float _secondsUntilNextInterstitial = 120.0f;
  bool _admobRewardBasedVideoAd = true;
  // Coins a Currency video grants.
  std::int32_t _admobRewardBasedVideoRewardAmount = 20;

  bool CustomAdDisplaying() const { return _customAdDisplaying; }
  bool AdmobBannerAd() const { return _admobBannerAd; }
  bool AdmobInterstitialAd() const { return _admobInterstitialAd; }
  bool AdmobRewardBasedVideoAd() const { return _admobRewardBasedVideoAd; }
  bool InterstitialReady() const { return _interstitialReady; }
  std::int32_t AdmobRewardBasedVideoRewardAmount() const { return _admobRewardBasedVideoRewardAmount; }
  RewardBasedVideoAdType CurrentRewardBasedVideoAdType() const { return _rewardBasedVideoAdType; }
  void SetAdmobRewardBasedVideoRewardAmount(std::int32_t amount) { _admobRewardBasedVideoRewardAmount = amount; }

  // False while no reward-video object exists.
  bool IsRewardBasedVideoAdLoaded() const;
  // Shows a reward video for `type`; one that is not loaded is answered with
  // the failed-video message (for a continue, after the game-over screen).
  void DisplayRewardBasedVideo(RewardBasedVideoAdType type);
  // The banner of a song and of the game-over screen: shown unless ads are off,
  // suspended or unreachable.
  void DisplayBanner();
  void HideBanner();
  // At game over: unless ads are off, suspended, delayed by AdsDelayCounter or
  // cooling down, starts the cool-down and shows a loaded interstitial.
  void DisplayInterstitial();
  void HideInterstitial();
  // Asks again for the ads that are not loaded (nothing in the editor or offline).
  void CheckInternetConnectionAndRequest();
  // Starts the one-hour suspension of banners and interstitials and saves it;
  // during a suspension the first stored moment is kept.
  void AdsTemporarilyDisabled();

  // --- the age gate's set-up, once the player's age range is known ---
  // Sets the ad network up; its requests then carry the range's tags.
  void SetupAdmob();
  // Keeps the studio's own banner off for players under 18 and for those who
  // withheld consent; it never turns the banner on.
  void CustomBannerPrivacyCheck();
  bool AdmobInitialized() const { return _admobInitialized; }
  bool CustomAdInitialized() const { return _customAdInitialized; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Whether the saved ad settings let a banner or interstitial through now.
  static bool AdsAllowed();
  static bool Reachable();
  engine::Routine NextInterstitialTimer();

  RewardBasedVideoAdType _rewardBasedVideoAdType = RewardBasedVideoAdType::Currency;
  bool _interstitialReady = true;
  engine::RoutineHandle _nextInterstitialRoutine;
  bool _customAdDisplaying = false;
  bool _admobInitialized = false;
  bool _customAdInitialized = false;
};

}  // namespace game
