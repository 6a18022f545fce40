// The desktop network's interstitial: once loaded, Show covers the window with
// the test interstitial until its close button; then it is spent (not loaded),
// as a real one is, and a new one must be made for the next showing.
#pragma once

#include "engine/sdk/ads/desktop_ad.h"
#include "engine/sdk/ads/interstitial_ad.h"

namespace engine {

class DesktopInterstitialAd : public InterstitialAd, public DesktopAd {
 public:
  DesktopInterstitialAd(DesktopAdNetwork& network, std::string adUnitId);

  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return State() == StateType::Loaded; }
  void Show() override;
  void Raise(EventType event) override;

  // From the overlay's visit button.
  void Visit();

 private:
  std::string _adUnitId;
};

}  // namespace engine
