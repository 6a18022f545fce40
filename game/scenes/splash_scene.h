// The first scene: the Velmora logo fades in on a dark portrait screen while
// LoadSceneController loads the game scene behind it.
#pragma once

#include "engine/core/scene_manager.h"

namespace game {

class SplashScene {
 public:
  static constexpr const char* Name = "Splash";
  static engine::SceneDefinition Definition();

 private:
  static void Build(engine::Scene& scene);
};

}  // namespace game
