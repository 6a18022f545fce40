/*
 * Runs the reward video's countdown on top of DesktopAd's load and show states. Show takes the
 * play time from the settings, Advance takes real seconds off it and queues the reward at zero,
 * and Raise passes events on to the listeners.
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
  if (State() == StateType::Loaded || State() == StateType::Showing) return;
  BeginLoad(request, adUnitId);
}

void DesktopRewardBasedVideoAd::Show() {
  if (!BeginShow()) return;
  _playLeft = DesktopAdTestMode::From(Settings::Current()).rewardVideoSeconds;
  // No count is ever -1, so a new showing writes its first text even if the last one stopped on
  // the same second.
  _shownSecond = -1;
  _rewarded = false;
  ShowCountdown();
}

void DesktopRewardBasedVideoAd::Advance(double realSeconds) {
  DesktopAd::Advance(realSeconds);
  // Once rewarded the count stops, so a showing queues its reward at most once.
  if (State() != StateType::Showing || _rewarded) return;
  _playLeft -= realSeconds;
  if (_playLeft <= 0.0) {
    _rewarded = true;
    Queue(EventType::Rewarded);
  }
  ShowCountdown();
}

// Rounds up: with 2.1 s left the line reads 3, and it turns to 2 at 2.0.
void DesktopRewardBasedVideoAd::ShowCountdown() {
  // The text changes once a second, not every frame.
  const int second = _rewarded ? kRewardedLine : static_cast<int>(std::ceil(_playLeft));
  if (second == _shownSecond) return;
  _shownSecond = second;
  Network().Overlay().SetRewardVideoText(_rewarded ? std::string("Reward granted")
                                                   : fmt::format("Reward in {} s", second));
}

void DesktopRewardBasedVideoAd::Raise(EventType event) {
  switch (event) {
    case EventType::Rewarded: _onAdRewarded.Invoke(AdReward{kRewardType, 1.0}); break;
    case EventType::Closed: _onAdClosed.Invoke(); break;
    case EventType::LeavingApplication: _onAdLeavingApplication.Invoke(); break;
    case EventType::FailedToLoad: _onAdFailedToLoad.Invoke(std::string("No fill")); break;
    default: break;
  }
}

}  // namespace engine
