// The first scene: the Velmora logo fades in on a dark portrait screen while
// LoadSceneController loads the game scene behind it.
#pragma once

#include "engine/core/scene_manager.h"

namespace game {

class SplashScene {
 public:
  static constexpr const char* Name = "Splash";
  static engine::SceneDefinition Definition();
  // Starts painting the splash's pictures on other threads, so that a window
  // opening meanwhile shows its first frame without waiting for them; the
  // next splash built takes them (without this call it paints them itself).
  static void PaintAhead();

 private:
  static void Build(engine::Scene& scene);
};

}  // namespace game
