/*
 * Plays the reward video as a countdown. Show resets it, Advance runs it down and queues the
 * reward, and ShowCountdown writes the line when it changes. Raise turns queued events into
 * listener calls.
 */
#include "engine/sdk/ads/desktop_reward_based_video_ad.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/platform/settings.h"
#include "engine/sdk/ads/desktop_ad_network.h"
#include "engine/sdk/ads/desktop_ad_test_mode.h"

namespace engine {

DesktopRewardBasedVideoAd::DesktopRewardBasedVideoAd(DesktopAdNetwork& network)
    : DesktopAd(network, "reward video") {}

void DesktopRewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
  // A loaded video is kept, while a call during Loading starts the wait again.
  if (State() == StateType::Loaded || State() == StateType::Showing) return;
  BeginLoad(request, adUnitId);
}

void DesktopRewardBasedVideoAd::Show() {
  if (!BeginShow()) return;
  playLeft_ = DesktopAdTestMode::From(Settings::Current()).rewardVideoSeconds;
  // Matches neither a second, which is 0 or more, nor kRewardedLine, so the first line is always
  // written.
  shownSecond_ = -1;
  rewarded_ = false;
  ShowCountdown();
}

void DesktopRewardBasedVideoAd::Advance(double realSeconds) {
  DesktopAd::Advance(realSeconds);
  // Once rewarded_ is set the timer stops, so a showing queues one reward at most.
  if (State() != StateType::Showing || rewarded_) return;
  playLeft_ -= realSeconds;
  if (playLeft_ <= 0.0) {
    rewarded_ = true;
    Queue(EventType::Rewarded);
  }
  ShowCountdown();
}

// Seconds are rounded up: 5.0 and 4.2 left both read 5, and 0.3 reads 1.
void DesktopRewardBasedVideoAd::ShowCountdown() {
  // The text changes once a second, not every frame.
  const int second = rewarded_ ? kRewardedLine : static_cast<int>(std::ceil(playLeft_));
  if (second == shownSecond_) return;
  shownSecond_ = second;
  Network().Overlay().SetRewardVideoText(rewarded_ ? std::string("Reward granted")
                                                   : fmt::format("Reward in {} s", second));
}

void DesktopRewardBasedVideoAd::Raise(EventType event) {
  switch (event) {
    case EventType::Rewarded: onAdRewarded_.Invoke(AdReward{kRewardType, 1.0}); break;
    case EventType::Closed: onAdClosed_.Invoke(); break;
    case EventType::LeavingApplication: onAdLeavingApplication_.Invoke(); break;
    case EventType::FailedToLoad: onAdFailedToLoad_.Invoke(std::string("No fill")); break;
    default: break;
  }
}

}  // namespace engine
