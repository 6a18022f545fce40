// The ad network's one reward video: loaded for an ad unit, shown, and closed by
// the player. For one showing, OnAdRewarded (when it was watched to the end)
// is always raised before OnAdClosed. Events are raised on the main loop, in
// the engine's frame.
#pragma once

#include <string>

#include "engine/sdk/ads/ad_request.h"
#include "engine/ui/listener_list.h"

namespace engine {

struct AdReward {
  std::string type;
  double amount = 0.0;
};

class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;

  // A load while one is loaded or showing is ignored.
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  // Does nothing unless loaded.
  virtual void Show() = 0;

  ListenerList<const AdReward&>& OnAdRewarded() { return _onAdRewarded; }
  ListenerList<>& OnAdClosed() { return _onAdClosed; }
  ListenerList<>& OnAdLeavingApplication() { return _onAdLeavingApplication; }
  // The text says why (for the log).
  ListenerList<const std::string&>& OnAdFailedToLoad() { return _onAdFailedToLoad; }

 protected:
  ListenerList<const AdReward&> _onAdRewarded;
  ListenerList<> _onAdClosed;
  ListenerList<> _onAdLeavingApplication;
  ListenerList<const std::string&> _onAdFailedToLoad;
};

}  // namespace engine
