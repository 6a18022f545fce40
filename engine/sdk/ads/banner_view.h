// A network banner: made for an ad unit at a size and a position code, it loads
// a request and is shown or hidden; once loaded it is drawn wherever Show left
// it. Events are raised on the main loop, in the engine's frame, never from
// inside the call that caused them.
#pragma once

#include "engine/sdk/ads/ad_request.h"
#include "engine/ui/listener_list.h"

namespace engine {

class BannerView {
 public:
  virtual ~BannerView() = default;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;

  ListenerList<>& OnAdLoaded() { return _onAdLoaded; }
  ListenerList<>& OnAdOpening() { return _onAdOpening; }
  ListenerList<>& OnAdClosed() { return _onAdClosed; }

 protected:
  ListenerList<> _onAdLoaded;
  ListenerList<> _onAdOpening;
  ListenerList<> _onAdClosed;
};

}  // namespace engine
