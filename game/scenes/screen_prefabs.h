// The screen controller, its backdrop and the two dialogs, as the game scene
// builds them on its 1080 x 1920 portrait canvas: a dim full-canvas backdrop
// that closes what is on top when clicked, and dialogs as rounded panels with a
// title, a wrapping message and one or two buttons ("Confirm Yes Button",
// "Confirm No Button", "Info OK Button", the names scripts tap).
//
// BuildUIController goes first, before any screen is made: the screens' animators
// take the backdrop from it when they wake. The dialogs go last, so that they
// are drawn over every other screen.
#pragma once

#include <memory>

namespace engine {
class ObjectTemplate;
class RectTransform;
}  // namespace engine

namespace game {

class UIController;
class UIConfirm;
class UIInfo;

class ScreenPrefabs {
 public:
  // The controller on the canvas's own object, with its backdrop template.
  static UIController& BuildUIController(engine::RectTransform& canvas);
  // The backdrop it is given: a full-canvas dim image with a button.
  static std::shared_ptr<const engine::ObjectTemplate> UIBackgroundTemplate();
  // A dialog under the canvas, registered with `controller`.
  static UIConfirm& BuildConfirm(engine::RectTransform& canvas, UIController& controller);
  static UIInfo& BuildInfo(engine::RectTransform& canvas, UIController& controller);
};

}  // namespace game
