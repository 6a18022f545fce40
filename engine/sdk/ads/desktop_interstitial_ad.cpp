/*
 * Passes loads, showings and visits on to DesktopAd's state, and turns the events that come back
 * into listener calls.
 */
#include "engine/sdk/ads/desktop_interstitial_ad.h"

#include <utility>

namespace engine {

DesktopInterstitialAd::DesktopInterstitialAd(DesktopAdNetwork& network, std::string adUnitId)
    : DesktopAd(network, "interstitial"), _adUnitId(std::move(adUnitId)) {}

void DesktopInterstitialAd::LoadAd(const AdRequest& request) {
  if (State() == StateType::Showing) return;
  BeginLoad(request, _adUnitId);
}

void DesktopInterstitialAd::Show() { BeginShow(); }

void DesktopInterstitialAd::Visit() {
  // Queued, not invoked here: the listeners run once the event comes back through Raise.
  if (State() == StateType::Showing) Queue(EventType::LeavingApplication);
}

void DesktopInterstitialAd::Raise(EventType event) {
  if (event == EventType::Closed) _onAdClosed.Invoke();
  if (event == EventType::LeavingApplication) _onAdLeavingApplication.Invoke();
}

}  // namespace engine
