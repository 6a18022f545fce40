// The game scene ("Game"): its load step registers the game's mixer, decodes
// the effects, opens the music as streams and reads the data assets, the
// audio asset's music taken from the composer's manifest (its menu track and
// first song); its build makes the camera, the controllers
// (GameSceneControllers), a canvas whose "Top Bar" holds the coin total
// (UIViewCoin), and the play field (PlayField), whose score panel carries the
// score (UIViewScore). The
// menu music starts with it, under the main menu, whose play button starts a song.
#pragma once

#include "engine/core/scene_manager.h"

namespace engine {
class AssetLoadPlan;
class RectTransform;
}  // namespace engine

namespace game {

class UIController;
class UIViewCoin;
class UIViewScore;
class WorldController;

class GameScene {
 public:
  static constexpr const char* Name = "Game";
  static constexpr const char* kTopBarName = "Top Bar";
  // Height of the top bar on the 1080 x 1920 canvas.
  static constexpr float kTopBarHeight = 180.0f;
  static constexpr const char* kAudioDataFile = "data/audio.json";

  static engine::SceneDefinition Definition();
  // What the load reads: the mixer, every clip the manifest lists (effects
  // decoded, music streamed), then the data assets.
  static engine::AssetLoadPlan LoadPlan();
  // The reading of the player's songs in the data folder's songs/, the plan's
  // last job: after the shop asset, whose songs leave the rest of the slots to them.
  static engine::AssetLoadPlan& AddUserSongs(engine::AssetLoadPlan& plan);

 private:
  static void Build(engine::Scene& scene);
  // The coin total and its icon, where reward coins fly to.
  struct CoinParts {
    UIViewCoin& view;
    engine::RectTransform& icon;
  };
  // The strip along the top edge, with the coin total (UIViewCoin).
  static CoinParts BuildTopBar(engine::RectTransform& canvas);
  // The coin icon and total on the left half of the bar.
  static CoinParts BuildCoinView(engine::RectTransform& bar);
  // The coin icon's idle swell.
  static void AddCoinGleam(engine::RectTransform& icon);
  static void BuildProgressionScreens(engine::RectTransform& canvas, UIController& screens, int songCount,
                                      engine::RectTransform& coinIcon);
  // The shop's cards: one per song of the game's and one per song of the player's the load found.
  static int ShopSongCount();
  // The score view writes the score again each time the panels draw in; adds the dump field `scoreText`.
  static void ShowScoreAsPanelsDrawIn(WorldController& world, UIViewScore& score);
};

}  // namespace game
