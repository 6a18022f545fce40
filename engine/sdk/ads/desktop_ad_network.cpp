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

DesktopAdNetwork::DesktopAdNetwork()
    : overlay_({.interstitialClosed = [this] { CloseShowing(); },
                .interstitialVisited = [this] { VisitShowing(); },
                .rewardVideoClosed = [this] { CloseShowing(); }}) {
  pending_.reserve(kEventRoom);
  raising_.reserve(kEventRoom);
  if (Engine::Exists()) {
    Engine::Current().AddSystem(FramePhase::Network, *this);
    registered_ = true;
  }
}

DesktopAdNetwork::~DesktopAdNetwork() {
  if (registered_ && Engine::Exists()) Engine::Current().RemoveSystem(FramePhase::Network, *this);
}

void DesktopAdNetwork::Initialize(const std::string& appId) {
  appId_ = appId;
  if (appId.empty()) {
    Log::Info("Ad network: initialised in desktop test mode: no ad account is configured, so every ad is a test ad");
    return;
  }
  Log::Info(fmt::format("Ad network: initialised in desktop test mode for application '{}'", appId));
}

std::shared_ptr<BannerView> DesktopAdNetwork::CreateBanner(const std::string& adUnitId, AdSize size,
                                                           AdPosition position) {
  auto banner = std::make_shared<DesktopBannerView>(*this, adUnitId, overlay_.MakeBanner(size, position));
  Track(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> DesktopAdNetwork::CreateInterstitial(const std::string& adUnitId) {
  auto interstitial = std::make_shared<DesktopInterstitialAd>(*this, adUnitId);
  Track(interstitial);
  return interstitial;
}

RewardBasedVideoAd& DesktopAdNetwork::RewardBasedVideo() {
  if (!rewardVideo_) {
    rewardVideo_ = std::make_shared<DesktopRewardBasedVideoAd>(*this);
    Track(rewardVideo_);
  }
  return *rewardVideo_;
}

void DesktopAdNetwork::Track(const std::shared_ptr<DesktopAd>& ad) {
  std::erase_if(ads_, [](const std::weak_ptr<DesktopAd>& kept) { return kept.expired(); });
  ads_.push_back(ad);
}

void DesktopAdNetwork::Tick() {
  overlay_.UpdateScale();
  // An interstitial dropped by its owner while it showed takes its window with it.
  if (fullWindowShown_ && showing_.expired()) HideFullWindow();
  const double seconds = Time::UnscaledDeltaTime();
  for (const std::weak_ptr<DesktopAd>& kept : ads_)
    if (std::shared_ptr<DesktopAd> ad = kept.lock()) ad->Advance(seconds);
  RaisePending();
}

void DesktopAdNetwork::Queue(std::shared_ptr<DesktopAd> ad, DesktopAd::EventType event) {
  pending_.push_back({std::move(ad), event});
}

void DesktopAdNetwork::RaisePending() {
  if (pending_.empty()) return;
  // A handler may queue more (a close asks for the next load): those wait for the next frame.
  raising_.swap(pending_);
  for (PendingEvent& pending : raising_) pending.ad->Raise(pending.event);
  raising_.clear();
}

bool DesktopAdNetwork::BeginShowing(DesktopAd& ad) {
  if (!showing_.expired()) return false;
  showing_ = ad.weak_from_this();
  if (&ad == rewardVideo_.get()) {
    overlay_.SetRewardVideoShown(true);
  } else {
    overlay_.SetInterstitialShown(true);
  }
  fullWindowShown_ = true;
  return true;
}

void DesktopAdNetwork::EndShowing(DesktopAd& ad) {
  if (showing_.lock().get() != &ad) return;
  showing_.reset();
  HideFullWindow();
}

void DesktopAdNetwork::HideFullWindow() {
  fullWindowShown_ = false;
  overlay_.SetInterstitialShown(false);
  overlay_.SetRewardVideoShown(false);
}

void DesktopAdNetwork::CloseShowing() {
  if (std::shared_ptr<DesktopAd> ad = showing_.lock()) ad->Close();
}

void DesktopAdNetwork::VisitShowing() {
  if (auto* interstitial = dynamic_cast<DesktopInterstitialAd*>(showing_.lock().get())) interstitial->Visit();
}

}  // namespace engine
