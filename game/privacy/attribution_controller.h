// Stands for the install-attribution SDK in the scene: the age gate calls
// Setup for players of 13 and over, which starts the engine's attribution SDK
// (the SDK then runs from its own configuration; the game passes it nothing
// and reads nothing back). AttributionEnabled off keeps the SDK from starting.
//
// A game-wide singleton: a second instance destroys its own object. Main thread only.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

class AttributionController : public engine::Component {
 public:
  static AttributionController* Instance;

  // Scene data: whether the SDK runs, and the application id it is configured with.
  bool _attributionEnabled = true;
  std::string _appGUID;

  bool AttributionEnabled() const { return _attributionEnabled; }
  const std::string& AppGUID() const { return _appGUID; }

  // Starts the SDK (once; later calls change nothing).
  void Setup();
  // The configuration's check: the id loses its white space, then every
  // character other than a letter or a digit.
  void OnValidate();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
