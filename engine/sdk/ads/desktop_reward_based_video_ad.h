// The desktop network's reward video: once loaded, Show covers the window with
// a countdown of rewardVideoSeconds of real time; at its end the reward is
// raised, and the close button (there all along) raises the close. Closed
// before the end, it pays nothing. After a close it is not loaded until the
// next load.
#pragma once

#include <string>

#include "engine/sdk/ads/desktop_ad.h"
#include "engine/sdk/ads/reward_based_video_ad.h"

namespace engine {

class DesktopRewardBasedVideoAd : public RewardBasedVideoAd, public DesktopAd {
 public:
  static constexpr const char* kRewardType = "coins";

  explicit DesktopRewardBasedVideoAd(DesktopAdNetwork& network);

  void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
  bool IsLoaded() const override { return State() == StateType::Loaded; }
  void Show() override;
  void Advance(double realSeconds) override;
  void Raise(EventType event) override;

 private:
  void ShowCountdown();

  static constexpr int kRewardedLine = -2;

  double _playLeft = 0.0;
  int _shownSecond = -1;
  bool _rewarded = false;
};

}  // namespace engine
