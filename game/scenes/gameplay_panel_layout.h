// Places the strikes and score panels for the screen's own shape. The play
// loop gives the camera a field of view from the screen's height over its
// width, so a tall phone (19.5:9, 20:9, 9:21) sees less of the field's width
// than the 9:16 shape the panels are drawn for, and a 3:4 screen sees less of
// its height. The panels keep their 9:16 layout, shrunk to the visible width
// when that is narrower, and sit just under the screen's top bar, so they
// keep a margin on every side on every shape.
//
// Lays out once before the first frame and again whenever the screen's size
// or the camera's field of view changes (a resized window). Main thread only;
// nothing allocates.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/ui/canvas_scaler.h"

namespace engine {
class Camera;
}

namespace game {

class GameplayPanelLayout : public engine::Component {
 public:
  // Where the panels go for one view of the field.
  struct View {
    // World x from the centre to either side edge, at the field's depth.
    float halfWidth = 0;
    // World y of the bottom edge of the screen's top bar.
    float topBarBottom = 0;
  };
  struct Placement {
    // Panel size over its 9:16 size: 1, or less on a narrower view.
    float scale = 1;
    engine::Vector3 strikes;
    engine::Vector3 score;
  };
  static Placement Place(View view);

  // What the view is now: the main camera at the field's depth, with the top
  // bar's height in canvas units scaled as `scaler` scales it. Empty
  // (halfWidth 0) without a camera or a screen.
  static View Measure(const engine::Camera& camera, const engine::CanvasScaler* scaler, float topBarHeight);

  // Set by the scene.
  engine::Handle<engine::Transform> _strikesPanel;
  engine::Handle<engine::Transform> _scorePanel;
  // The screen canvas's scaler and the height of its top bar, in canvas units.
  engine::Handle<engine::CanvasScaler> _screenCanvasScaler;
  float _topBarHeight = 0;

 protected:
  void Start() override;
  void Update() override;

 private:
  void LayOut();

  int _laidOutWidth = 0;
  int _laidOutHeight = 0;
  float _laidOutFieldOfView = 0;
};

}  // namespace game
