// The one way the game sends an analytics event: a name, no parameters, handed
// to the engine's analytics service. An event is withheld, neither sent nor
// queued, from a player under 13 (the age gate's range) and from a player who
// withheld consent to the use of personal data (the save record's
// CCPAComplianceEnabled); both are read at the moment of the call, so an event
// fired before the age gate has answered is sent.
//
// `dump` shows analyticsEvents: how many events this controller sent in the run.
//
// A game-wide singleton: a second instance destroys its own object. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace game {

class AnalyticsController : public engine::Component {
 public:
  static AnalyticsController* Instance;

  void CustomEvent(std::string_view eventName);

  // Whether an event fired now would be sent.
  static bool EventsAllowed();

  int SentCount() const { return _sentCount; }
  const std::string& LastSent() const { return _lastSent; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int _sentCount = 0;
  std::string _lastSent;
};

}  // namespace game
