/*
 * Creates the test ads, moves their loads forward once per Tick and delivers their events. Ads
 * call back into Queue, BeginShowing and EndShowing, while the overlay's buttons reach the ad on
 * screen through _showing. Banners and interstitials belong to their callers and are only watched
 * here through weak pointers; the reward video is owned by the network.
 */
#include "engine/sdk/ads/desktop_ad_network.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/sdk/ads/desktop_banner_view.h"
#include "engine/sdk/ads/desktop_interstitial_ad.h"
#include "engine/sdk/ads/desktop_reward_based_video_ad.h"

namespace engine {

namespace {

// Room for a frame's events without growing in play.
constexpr std::size_t kEventRoom = 16;

}  // namespace

// The callbacks look up the showing ad when they are pressed, so the overlay need not know which
// ad has the window.
DesktopAdNetwork::DesktopAdNetwork()
    : _overlay({.interstitialClosed = [this] { CloseShowing(); },
                .interstitialVisited = [this] { VisitShowing(); },
                .rewardVideoClosed = [this] { CloseShowing(); }}) {
  _pending.reserve(kEventRoom);
  _raising.reserve(kEventRoom);
  // Without an engine the network is not registered, and loads move on only if someone else calls
  // Tick.
  if (Engine::Exists()) {
    Engine::Current().AddSystem(FramePhase::Network, *this);
    _registered = true;
  }
}

DesktopAdNetwork::~DesktopAdNetwork() {
  // The engine may be gone before the network, so its existence is checked again.
  if (_registered && Engine::Exists()) Engine::Current().RemoveSystem(FramePhase::Network, *this);
}

void DesktopAdNetwork::Initialize(const std::string& appId) {
  _appId = appId;
  if (appId.empty()) {
    Log::Info("Ad network: initialised in desktop test mode: no ad account is configured, so every ad is a test ad");
    return;
  }
  Log::Info(fmt::format("Ad network: initialised in desktop test mode for application '{}'", appId));
}

std::shared_ptr<BannerView> DesktopAdNetwork::CreateBanner(const std::string& adUnitId, AdSize size,
                                                           AdPosition position) {
  auto banner = std::make_shared<DesktopBannerView>(*this, adUnitId, _overlay.MakeBanner(size, position));
  Track(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> DesktopAdNetwork::CreateInterstitial(const std::string& adUnitId) {
  auto interstitial = std::make_shared<DesktopInterstitialAd>(*this, adUnitId);
  Track(interstitial);
  return interstitial;
}

RewardBasedVideoAd& DesktopAdNetwork::RewardBasedVideo() {
  // Made on first request and then kept, which gives callers a stable reference.
  if (!_rewardVideo) {
    _rewardVideo = std::make_shared<DesktopRewardBasedVideoAd>(*this);
    Track(_rewardVideo);
  }
  return *_rewardVideo;
}

void DesktopAdNetwork::Track(const std::shared_ptr<DesktopAd>& ad) {
  // Entries of dropped ads are cleared here, whenever a new ad is added, so the list does not grow
  // with every ad ever made.
  std::erase_if(_ads, [](const std::weak_ptr<DesktopAd>& kept) { return kept.expired(); });
  _ads.push_back(ad);
}

void DesktopAdNetwork::Tick() {
  _overlay.UpdateScale();
  // An interstitial dropped by its owner while it showed takes its window with it.
  if (_fullWindowShown && _showing.expired()) HideFullWindow();
  const double seconds = Time::UnscaledDeltaTime();
  // The locked pointer keeps the ad alive while it advances.
  for (const std::weak_ptr<DesktopAd>& kept : _ads)
    if (std::shared_ptr<DesktopAd> ad = kept.lock()) ad->Advance(seconds);
  // Raised after the loop because a handler may create an ad, and Track would then change _ads
  // while it was being walked.
  RaisePending();
}

void DesktopAdNetwork::Queue(std::shared_ptr<DesktopAd> ad, DesktopAd::EventType event) {
  _pending.push_back({std::move(ad), event});
}

void DesktopAdNetwork::RaisePending() {
  if (_pending.empty()) return;
  // A handler may queue more (a close asks for the next load): those wait for the next frame.
  _raising.swap(_pending);
  for (PendingEvent& pending : _raising) pending.ad->Raise(pending.event);
  // Releases the ads held by the events but keeps the capacity for the next swap.
  _raising.clear();
}

bool DesktopAdNetwork::BeginShowing(DesktopAd& ad) {
  if (!_showing.expired()) return false;
  _showing = ad.weak_from_this();
  // The reward video has its own window; any other ad that gets here uses the interstitial's.
  if (&ad == _rewardVideo.get()) {
    _overlay.SetRewardVideoShown(true);
  } else {
    _overlay.SetInterstitialShown(true);
  }
  _fullWindowShown = true;
  return true;
}

void DesktopAdNetwork::EndShowing(DesktopAd& ad) {
  // An ad that does not hold the window cannot take it from the one that does.
  if (_showing.lock().get() != &ad) return;
  _showing.reset();
  HideFullWindow();
}

void DesktopAdNetwork::HideFullWindow() {
  _fullWindowShown = false;
  _overlay.SetInterstitialShown(false);
  _overlay.SetRewardVideoShown(false);
}

void DesktopAdNetwork::CloseShowing() {
  // The local shared pointer keeps the ad alive through Close, which resets _showing by way of
  // EndShowing.
  if (std::shared_ptr<DesktopAd> ad = _showing.lock()) ad->Close();
}

void DesktopAdNetwork::VisitShowing() {
  // The cast yields null for a reward video or when nothing shows, so a visit then does nothing.
  if (auto* interstitial = dynamic_cast<DesktopInterstitialAd*>(_showing.lock().get())) interstitial->Visit();
}

}  // namespace engine
