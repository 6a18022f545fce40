// A full-window ad for one ad unit: loaded once, shown once, then closed by the
// player. Its events are raised on the main loop, in the engine's frame.
#pragma once

#include "engine/sdk/ads/ad_request.h"
#include "engine/ui/listener_list.h"

namespace engine {

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Does nothing unless loaded.
  virtual void Show() = 0;

  ListenerList<>& OnAdClosed() { return _onAdClosed; }
  // The player followed the ad out of the game.
  ListenerList<>& OnAdLeavingApplication() { return _onAdLeavingApplication; }

 protected:
  ListenerList<> _onAdClosed;
  ListenerList<> _onAdLeavingApplication;
};

}  // namespace engine
