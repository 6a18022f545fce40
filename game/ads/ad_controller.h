// The game's one advertising component, so far as the screens reach it: the
// reward video for coins or for an hour without ads, the one-hour ad
// suspension, and whether the studio's own web banner is on screen (the back
// key is ignored while it is).
//
// No ad network is linked yet, so no reward-video object exists and a reward
// video never counts as loaded: asking for one tells the player through the
// information dialog. The banners and interstitials join with the network.
//
// A game-wide singleton: a second instance destroys its own object. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"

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
  // The stored moment of a suspension, in the shared date-time text.
  static constexpr const char* _dateFormat = "MM/dd/yyyy hh:mm:ss tt";

  static AdController* Instance;

  // Scene data.
  bool _admobRewardBasedVideoAd = true;
  // Coins a Currency video grants.
  std::int32_t _admobRewardBasedVideoRewardAmount = 20;

  bool CustomAdDisplaying() const { return _customAdDisplaying; }
  bool AdmobRewardBasedVideoAd() const { return _admobRewardBasedVideoAd; }
  std::int32_t AdmobRewardBasedVideoRewardAmount() const { return _admobRewardBasedVideoRewardAmount; }
  RewardBasedVideoAdType CurrentRewardBasedVideoAdType() const { return _rewardBasedVideoAdType; }
  void SetAdmobRewardBasedVideoRewardAmount(std::int32_t amount) { _admobRewardBasedVideoRewardAmount = amount; }

  // False while no reward-video object exists.
  bool IsRewardBasedVideoAdLoaded() const;
  // Shows a reward video for `type`; one that is not loaded is answered with
  // the failed-video message (for a continue, after the game-over screen).
  void DisplayRewardBasedVideo(RewardBasedVideoAdType type);
  // Starts the one-hour suspension of banners and interstitials and saves it;
  // during a suspension the first stored moment is kept.
  void AdsTemporarilyDisabled();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  RewardBasedVideoAdType _rewardBasedVideoAdType = RewardBasedVideoAdType::Currency;
  bool _customAdDisplaying = false;
};

}  // namespace game
