// What the game scene does once every controller is awake: the age gate shows
// its form, or settles the scene (music, ads, the first screen) at once.
// Sits on the scene's own object, made after the controllers, so its Start
// runs after theirs.
#pragma once

#include "engine/core/component.h"

namespace game {

class GameSceneStart : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace game
