/*
 * Joins the shared load and full-window steps to the interstitial interface and passes on its
 * events.
 */
#include "engine/sdk/ads/desktop_interstitial_ad.h"

#include <utility>

namespace engine {

DesktopInterstitialAd::DesktopInterstitialAd(DesktopAdNetwork& network, std::string adUnitId)
    : DesktopAd(network, "interstitial"), adUnitId_(std::move(adUnitId)) {}

void DesktopInterstitialAd::LoadAd(const AdRequest& request) {
  // BeginLoad would overwrite Showing; Close would then do nothing and the window would stay up.
  if (State() == StateType::Showing) return;
  BeginLoad(request, adUnitId_);
}

void DesktopInterstitialAd::Show() { BeginShow(); }

void DesktopInterstitialAd::Visit() {
  if (State() == StateType::Showing) Queue(EventType::LeavingApplication);
}

// A load's answer reaches no listener here; callers ask IsLoaded.
void DesktopInterstitialAd::Raise(EventType event) {
  if (event == EventType::Closed) onAdClosed_.Invoke();
  if (event == EventType::LeavingApplication) onAdLeavingApplication_.Invoke();
}

}  // namespace engine
