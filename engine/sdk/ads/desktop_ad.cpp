/*
 * Runs an ad's state from load through showing to closed. BeginLoad sets the wait, Advance counts
 * it down and queues the answer, and BeginShow and Close take and free the network's single
 * full-window place.
 */
#include "engine/sdk/ads/desktop_ad.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/sdk/ads/desktop_ad_network.h"
#include "engine/sdk/ads/desktop_ad_test_mode.h"

namespace engine {

DesktopAd::DesktopAd(DesktopAdNetwork& network, std::string kind) : network_(network), kind_(std::move(kind)) {}

void DesktopAd::BeginLoad(const AdRequest& request, const std::string& adUnitId) {
  const DesktopAdTestMode mode = DesktopAdTestMode::From(Settings::Current());
  Log::Info(fmt::format("Ad network: {} request for unit '{}': {}", kind_, adUnitId, request.Describe()));
  state_ = StateType::Loading;
  fills_ = mode.fill == DesktopAdTestMode::FillType::Fill;
  // Infinity means no answer is due, so such a load stays Loading until another BeginLoad.
  answerIn_ = mode.fill == DesktopAdTestMode::FillType::None ? kNever : mode.loadSeconds;
}

void DesktopAd::Advance(double realSeconds) {
  if (state_ != StateType::Loading || answerIn_ == kNever) return;
  answerIn_ -= realSeconds;
  if (answerIn_ > 0.0) return;
  answerIn_ = kNever;
  state_ = fills_ ? StateType::Loaded : StateType::Failed;
  Queue(fills_ ? EventType::Loaded : EventType::FailedToLoad);
}

bool DesktopAd::BeginShow() {
  // The state is tested first, because BeginShowing takes the place when it succeeds.
  if (state_ != StateType::Loaded || !network_.BeginShowing(*this)) return false;
  state_ = StateType::Showing;
  return true;
}

void DesktopAd::Close() {
  if (state_ != StateType::Showing) return;
  state_ = StateType::None;
  network_.EndShowing(*this);
  Queue(EventType::Closed);
}

// shared_from_this needs a shared_ptr owner, so no event can be queued from a constructor.
void DesktopAd::Queue(EventType event) { network_.Queue(shared_from_this(), event); }

}  // namespace engine
