// The keyboard's and the gamepad's way through the screens: one button of the
// screen on top holds the focus, drawn with a bright frame; the arrow keys, the
// d-pad or the left stick move it to the nearest pressable button that way,
// Tab to the next in the screen's order, and Enter, Space, A or Start press it
// as a tap would. Left and right change a focused slider or dropdown instead;
// a way with no button left or right turns the screen's pages, if it has any.
//
// Which buttons each screen offers, and in which order (the first takes the
// focus when the screen opens), is data: _focusOrder, a list of object names
// per screen ("Song * Button": a star stands for any run of characters). A
// screen without a list (the game screen) has no focus, so the arrow keys
// steer the paddles there. The focus shows from the first key or pad press and
// hides again when a finger or the mouse presses; each screen remembers its
// focus while another is on top. The back key and B stay with UIController.
//
// Sits on the UI canvas's object. Main thread only.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "game/ui/screens/ui_controller.h"

namespace game {

class UIFocus : public engine::Component {
 public:
  using UIType = UIController::UIType;
  enum class DirectionType { Up, Down, Left, Right };
  struct ScreenOrder {
    UIType screen = UIType::Display;
    std::vector<std::string> names;
  };

  static UIFocus* Instance;

  // Scene data.
  std::vector<ScreenOrder> _focusOrder;
  engine::Color _highlightColor{1.0f, 0.84f, 0.32f, 1.0f};
  // Canvas units the frame stands off the button, and its thickness.
  float _highlightOutset = 14.0f;
  float _highlightThickness = 9.0f;

  // The focused button, or nullptr (no focus shown, or none pressable).
  engine::GameObject* Focused() const;
  // Does `name` fit `pattern`, where '*' stands for any run of characters?
  static bool NameMatches(std::string_view pattern, std::string_view name);
  // The pressable buttons of a screen, in its order (each name's matches in hierarchy order).
  std::vector<engine::GameObject*> Candidates(UIType screen) const;

  // What the keys and the pad do, callable by tests: each shows the focus first.
  void Move(DirectionType direction);
  void Next();
  void Press();

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  const ScreenOrder* OrderOf(UIType screen) const;
  // Shows the focus; false when the screen on top has nothing to focus.
  bool EnsureFocus();
  void SetFocused(engine::GameObject* object);
  bool Adjust(engine::GameObject& focused, DirectionType direction);
  bool TurnPage(DirectionType direction);
  void ReadStick(bool& moved, DirectionType& direction);
  bool PointerPressed() const;
  void BuildHighlight();
  void PlaceHighlight();
  bool Editing() const;
  int OrderIndexOf(const engine::GameObject& object) const;

  engine::Handle<engine::GameObject> _focused;
  std::array<engine::Handle<engine::GameObject>, 16> _remembered;
  UIType _screen = UIType::Display;
  bool _shown = false;
  bool _editingLastFrame = false;
  bool _stickHeld = false;
  engine::Handle<engine::GameObject> _highlight;
};

}  // namespace game
