// Writes one line to the game's log when the game scene starts: the product,
// its version, the platform and the build type, so every Debug.dat says which
// program wrote what follows. Sits beside DebugFile, after it.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

class StartupLog : public engine::Component {
 public:
  // "Chroma Catch 0.1.0 started (Android, publish build)"
  static std::string Line();

 protected:
  void Start() override;
};

}  // namespace game
