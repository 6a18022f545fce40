// The ad network SDK as the game uses it: initialised with the application's
// id, it makes banners and interstitials for ad units and hands out its one
// shared reward video. This is the seam a phone build replaces with the real
// SDK's binding; the desktop has DesktopAdNetwork, which behaves like the SDK in
// its test mode. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/sdk/ads/ad_position.h"
#include "engine/sdk/ads/banner_view.h"
#include "engine/sdk/ads/interstitial_ad.h"
#include "engine/sdk/ads/reward_based_video_ad.h"

namespace engine {

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual void Initialize(const std::string& appId) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  // The same object on every call, for the life of the network.
  virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
};

}  // namespace engine
