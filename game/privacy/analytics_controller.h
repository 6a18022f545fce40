// The one way the game sends an analytics event: a name, no parameters. An
// event is withheld, neither sent nor queued, from a player who withheld
// consent to the use of personal data (the save record's CCPAComplianceEnabled),
// read at the moment of the call.
//
// The engine has no analytics service yet: what would be sent is counted and
// the last name kept, for the tools and tests that look.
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

  int SentCount() const { return sentCount_; }
  const std::string& LastSent() const { return lastSent_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int sentCount_ = 0;
  std::string lastSent_;
};

}  // namespace game
