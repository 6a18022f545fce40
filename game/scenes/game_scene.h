// The game scene ("Game"): its load step decodes the clips kept in memory and
// reads the data assets; its build makes the controllers (GameSceneControllers),
// the camera, the background and the interface's frame: a canvas whose
// "Top Bar" holds the coin and score labels.
#pragma once

#include "engine/core/scene_manager.h"

namespace engine {
class AssetLoadPlan;
class RectTransform;
}  // namespace engine

namespace game {

class GameScene {
 public:
  static constexpr const char* Name = "Game";
  static constexpr const char* kTopBarName = "Top Bar";
  // Height of the top bar on the 1080 x 1920 canvas.
  static constexpr float kTopBarHeight = 180.0f;

  static engine::SceneDefinition Definition();
  // What the load reads: every in-memory clip the manifest lists, then the data assets.
  static engine::AssetLoadPlan LoadPlan();

 private:
  static void Build(engine::Scene& scene);
  static void BuildWorld();
  static engine::RectTransform& BuildCanvas();
  // The strip along the top edge where UIViewCoin and UIViewScore go.
  static engine::RectTransform& BuildTopBar(engine::RectTransform& canvas);
};

}  // namespace game
