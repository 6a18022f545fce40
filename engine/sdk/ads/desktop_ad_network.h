// The ad network's desktop form: behaves like a real SDK in its test mode. A
// load answers after adTestLoadSeconds of real time, filled or failed as
// adTestFill says (or never, for "none"); a loaded banner draws a test banner
// in its rectangle, an interstitial and a reward video cover the window (see
// DesktopAdOverlay). One full-window ad shows at a time.
//
// Its events are queued and raised in the Network phase of the engine's frame,
// in the order they happened, never from inside the call that caused them and
// never from another thread; a handler may load, show or drop ads.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/sdk/ads/ad_network.h"
#include "engine/sdk/ads/desktop_ad.h"
#include "engine/sdk/ads/desktop_ad_overlay.h"

namespace engine {

class DesktopRewardBasedVideoAd;

class DesktopAdNetwork : public AdNetwork, public FrameSystem {
 public:
  DesktopAdNetwork();
  ~DesktopAdNetwork() override;

  void Initialize(const std::string& appId) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardBasedVideoAd& RewardBasedVideo() override;

  void Tick() override;

  // For the ads themselves.
  void Queue(std::shared_ptr<DesktopAd> ad, DesktopAd::EventType event);
  // False while another full-window ad shows.
  bool BeginShowing(DesktopAd& ad);
  void EndShowing(DesktopAd& ad);
  DesktopAdOverlay& Overlay() { return _overlay; }

  const std::string& AppId() const { return _appId; }
  // The full-window ad on screen, if any.
  const DesktopAd* Showing() const { return _showing.lock().get(); }

 private:
  struct PendingEvent {
    std::shared_ptr<DesktopAd> ad;
    DesktopAd::EventType event;
  };

  void Track(const std::shared_ptr<DesktopAd>& ad);
  void CloseShowing();
  void VisitShowing();
  void RaisePending();
  void HideFullWindow();

  DesktopAdOverlay _overlay;
  std::string _appId;
  std::vector<std::weak_ptr<DesktopAd>> _ads;
  std::shared_ptr<DesktopRewardBasedVideoAd> _rewardVideo;
  std::weak_ptr<DesktopAd> _showing;
  std::vector<PendingEvent> _pending;
  std::vector<PendingEvent> _raising;
  bool _fullWindowShown = false;
  bool _registered = false;
};

}  // namespace engine
