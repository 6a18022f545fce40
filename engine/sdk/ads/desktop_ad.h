// What the desktop network's banner, interstitial and reward video share: the
// load that answers after the test mode's delay, filled or failed as it says
// (or never), and the events they raise through the network's queue, which
// hands them on in the engine's frame. Each request's targeting goes to the log
// at info level.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/sdk/ads/ad_request.h"

namespace engine {

class DesktopAdNetwork;

class DesktopAd : public std::enable_shared_from_this<DesktopAd> {
 public:
  enum class StateType : std::uint8_t { None = 0, Loading = 1, Loaded = 2, Failed = 3, Showing = 4 };
  enum class EventType : std::uint8_t { Loaded, FailedToLoad, Opening, Rewarded, Closed, LeavingApplication };

  DesktopAd(DesktopAdNetwork& network, std::string kind);
  virtual ~DesktopAd() = default;
  DesktopAd(const DesktopAd&) = delete;
  DesktopAd& operator=(const DesktopAd&) = delete;

  StateType State() const { return _state; }
  const std::string& Kind() const { return _kind; }

  // Once per frame, from the network, with the real seconds that passed.
  virtual void Advance(double realSeconds);
  // Called by the network's queue, on the main loop.
  virtual void Raise(EventType event) = 0;
  // From the overlay's close button: a full-window ad that shows is spent and
  // raises its close. Anything else is left as it is.
  void Close();

 protected:
  // Logs the targeting and starts the wait for the answer.
  void BeginLoad(const AdRequest& request, const std::string& adUnitId);
  // A loaded ad takes the window when no other full-window ad has it; false otherwise.
  bool BeginShow();
  void Queue(EventType event);
  DesktopAdNetwork& Network() { return _network; }

 private:
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  DesktopAdNetwork& _network;
  std::string _kind;
  StateType _state = StateType::None;
  bool _fills = false;
  double _answerIn = kNever;
};

}  // namespace engine
