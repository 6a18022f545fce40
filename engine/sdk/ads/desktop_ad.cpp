/*
 * Runs the states the test ads share: BeginLoad starts a countdown, Advance ends it as Loaded or
 * Failed, BeginShow takes the window and Close gives it back. Results go to the network's queue,
 * not straight to listeners.
 */
#include "engine/sdk/ads/desktop_ad.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/sdk/ads/desktop_ad_network.h"
#include "engine/sdk/ads/desktop_ad_test_mode.h"

namespace engine {

DesktopAd::DesktopAd(DesktopAdNetwork& network, std::string kind) : _network(network), _kind(std::move(kind)) {}

void DesktopAd::BeginLoad(const AdRequest& request, const std::string& adUnitId) {
  const DesktopAdTestMode mode = DesktopAdTestMode::From(Settings::Current());
  Log::Info(fmt::format("Ad network: {} request for unit '{}': {}", _kind, adUnitId, request.Describe()));
  _state = StateType::Loading;
  _fills = mode.fill == DesktopAdTestMode::FillType::Fill;
  // An infinite wait leaves the ad in Loading, as Advance skips it.
  _answerIn = mode.fill == DesktopAdTestMode::FillType::None ? kNever : mode.loadSeconds;
}

void DesktopAd::Advance(double realSeconds) {
  if (_state != StateType::Loading || _answerIn == kNever) return;
  _answerIn -= realSeconds;
  if (_answerIn > 0.0) return;
  _answerIn = kNever;
  _state = _fills ? StateType::Loaded : StateType::Failed;
  Queue(_fills ? EventType::Loaded : EventType::FailedToLoad);
}

bool DesktopAd::BeginShow() {
  // The state is tested first, so an ad that is not loaded never claims the window.
  if (_state != StateType::Loaded || !_network.BeginShowing(*this)) return false;
  _state = StateType::Showing;
  return true;
}

void DesktopAd::Close() {
  if (_state != StateType::Showing) return;
  // A shown ad is spent and needs another load; a second Close finds None and does nothing.
  _state = StateType::None;
  _network.EndShowing(*this);
  Queue(EventType::Closed);
}

// The queue's shared pointer keeps the ad alive until its event is raised. The ad must already be
// owned by a shared_ptr.
void DesktopAd::Queue(EventType event) { _network.Queue(shared_from_this(), event); }

}  // namespace engine
