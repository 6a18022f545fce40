// The world half of the game scene, built in one place: the camera, the field
// the falling objects cross (the object holder, the centre spawn point above
// the top of the view, the bottom line just below the paddles), the city, and
// the configuration of the play loop, the pools and the fairness controller.
// Every value the scene gives those is set in play_field.cpp under the field's
// own name.
//
// The city, the background lines and the two gameplay panels come from
// GameplayCanvasPrefabs; the field binds them to the play loop. A piece that
// is not in the scene leaves the play loop's calls to it empty and its pools
// handing out nothing; the field says so in the log once, when it is built.
//
// The field's dump fields: `fairness` (the save record's AlphaModifier) and
// `pools` (the members of every object and particle pool, by pool name).
#pragma once

#include "engine/math/color.h"
#include "game/gameplay/palette.h"
#include "game/scenes/gameplay_canvas_prefabs.h"

namespace engine {
class Label;
class RectTransform;
class Transform;
class SpriteRenderer;
}  // namespace engine

namespace game {

class FairnessController;
class PoolController;
class WorldController;

class PlayField {
 public:
  // The view at the field's depth on a 9:16 screen: x from -4.5 to 4.5, y from -8 to 8.
  static constexpr float kViewHalfWidth = 4.5f;
  static constexpr float kReferenceAspect = 16.0f / 9.0f;  // height over width
  static constexpr float kViewHalfHeight = kViewHalfWidth * kReferenceAspect;
  // Waves are built upwards from here, so their first object enters the view from the top.
  static constexpr float kSpawnHeight = kViewHalfHeight + 0.5f;
  // Where the paddles stand; coins and paddle changers are taken here.
  static constexpr float kPaddleLineY = -4.5f;
  // The bottom line, just below the paddles and just above the city's roofs.
  static constexpr float kGameEnderLineY = -5.3f;
  // A circle is resolved once its centre has crossed the bottom line, so a miss is seen before it counts.
  static constexpr float kCircleDestroyHeight = -5.7f;

  // The paddles' colours, and the circles each must catch, until the options
  // apply the player's palette (game/gameplay/palette.h keeps them all).
  static constexpr engine::Color kLeftColor = Palette::kStandardLeft;
  static constexpr engine::Color kRightColor = Palette::kStandardRight;

  static constexpr const char* kCameraName = "Main Camera";
  static constexpr const char* kFieldName = "Play Field";
  static constexpr const char* kObjectHolderName = "Object Holder";
  static constexpr const char* kSpawnPointName = "Center Track Spawn Point";
  static constexpr const char* kGameEnderLineName = "Game Ender Line";
  static constexpr const char* kPanelLayoutName = "Gameplay Panel Layout";

  // Object pools' sizes at start; both may grow.
  static constexpr int kTextPoolAmount = 10;
  // A mission reward flies at most 20 coins at once.
  static constexpr int kCoinPoolAmount = 20;
  // Score that separates a weak game from a good one.
  static constexpr int kTargetScore = 25;

  // The main camera. Made before the controllers: WorldController's creation sets its field of view.
  static void BuildCamera();
  // Everything else, once the controllers and the screen canvas are made and before any of them wakes.
  // Hands back the score panel's label, for the scene's UIViewScore.
  static engine::Label& Build(engine::RectTransform& canvas);

  // How far the camera stands from the field, so that the field of view the
  // play loop gives it on a 9:16 screen shows kViewHalfWidth either side.
  static float CameraDistance();

 private:
  struct Objects {
    // Parent of the holder, the spawn point, the bottom line and the paddles.
    engine::Transform& field;
    engine::Transform& holder;
    engine::Transform& spawnPoint;
    engine::Transform& gameEnderLine;
    // The city, the background lines and the two panels.
    GameplayCanvasPrefabs::Built surroundings;
  };

  static Objects BuildObjects();
  static engine::Transform& BuildGameEnderLine(engine::Transform& field);
  // Fits the two panels to the screen's shape, under the top bar of the screen `canvas`.
  static void BuildPanelLayout(const GameplayCanvasPrefabs::Built& surroundings, engine::RectTransform& canvas);
  static void ConfigureWorld(WorldController& world, const Objects& objects);
  static void ConfigurePools(PoolController& pools, engine::RectTransform& canvas);
  static void ConfigureFairness(FairnessController& fairness);
  // Each with its controller as owner; a controller that is not there has no field.
  static void RegisterDumpFields(PoolController* pools, FairnessController* fairness);
  // One line naming the pieces that are not in the scene yet.
  static void ReportMissingPieces(const WorldController* world, const PoolController* pools);
};

}  // namespace game
