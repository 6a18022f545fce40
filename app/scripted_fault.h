// What `throw TEXT` in a scripted run adds: a component that throws TEXT from
// its first frame and then takes its object away, so that a script can show
// how the game reports a fault in one of its components.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace app {

class ScriptedFault : public engine::Component {
 public:
  static constexpr const char* kObjectName = "Scripted Fault";

  std::string _message;

 protected:
  void Update() override;
};

}  // namespace app
