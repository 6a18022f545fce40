// The cross-promotion button of the main menu: an app-icon sized button with a
// frame and the promoted game's icon, pulsing while it shows, at the bottom
// right of the 1080 x 1920 canvas where the menu's buttons leave room. It is
// built below the edge; the marketing controller slides it in and out.
//
// Called while the scene is built (Awake deferred): the button is handed to the
// marketing controller and to the screen controller as scene data.
#pragma once

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class UIController;

class CrossPromotionPrefab {
 public:
  // The object name a scripted run taps.
  static constexpr const char* kCrossPromotionButton = "Cross Promotion Button";
  // Side of the square button, canvas units: exactly the distance it hides below the edge.
  static constexpr float kSize = 170;
  // From the canvas' right edge to the button's.
  static constexpr float kRightMargin = 44;

  // Under `menuContent`, drawn over the menu and under the dialogs built later.
  static engine::GameObject& Build(engine::RectTransform& menuContent, UIController& controller);
};

}  // namespace game
