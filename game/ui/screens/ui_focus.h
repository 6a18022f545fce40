// The keyboard's and the gamepad's way through the screens: one button of the
// screen on top holds the focus, drawn with a bright frame; the arrow keys, the
// d-pad or the left stick move it to the nearest pressable button that way,
// Tab to the next in the screen's order, and Enter, Space, A or Start press it
// as a tap would. Left and right change a focused slider or dropdown instead;
// a way with no button left or right turns the screen's pages, if it has any.
// A held way repeats as a held key does (UIKeyRepeat): the focus moves on and
// a slider steps for as long as it is held.
//
// A number field pressed opens for its number: typed digits go in, up and
// down step it (the shoulders by ten), round from one end of the range the
// form's own rule allows to the other; left and right close it and go on to
// the field beside it, open in turn; A, Enter, B or Escape close it. Closing,
// and each step, end an edit as typing would, so the form's rules judge it.
//
// Every row of a list that scrolls up and down can take the focus, wherever
// the list has it and whether or not it can be pressed now (a locked mission
// is read too): up and down go from row to row, and the list scrolls, within
// its own limits, until the focused row shows. The rows it has scrolled away
// are reached only from its other rows, not from the buttons beside the list.
// A list of words (the credits) takes the focus as a whole, framed inside its
// edges: up and down scroll it a step at a time, and past its end move on.
// A way held since before the screen on top came moves nothing there.
//
// Which buttons each screen offers, and in which order (the first takes the
// focus when the screen opens), is data: _focusOrder, a list of object names
// per screen ("Song * Button": a star stands for any run of characters). A
// screen without a list (the game screen) has no focus, so the arrow keys
// steer the paddles there. The focus shows from the first key or pad press and
// hides again when a finger or the mouse presses; each screen remembers its
// focus while another is on top (a dialog forgets it: its next question is
// another). The back key and B stay with UIController.
//
// Sits on the UI canvas's object. Main thread only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "game/ui/screens/ui_controller.h"
#include "game/ui/screens/ui_key_repeat.h"

namespace engine {
class InputField;
class ScrollRect;
}  // namespace engine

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
  // The frame's colour while a number field is open for its number, and its step marks' inside the field.
  engine::Color _editingColor{0.55f, 0.95f, 1.0f, 1.0f};
  engine::Color _stepperColor{0.48f, 0.5f, 0.58f, 1.0f};
  // Canvas units the frame stands off the button, and its thickness.
  float _highlightOutset = 14.0f;
  float _highlightThickness = 9.0f;
  // Canvas units a button scrolled into view keeps clear of the list's edge: room for its frame.
  float _scrollMargin = 30.0f;
  // Share of the way to its target a scrolling list covers in a second's frames (eased).
  float _scrollSpeed = 16.0f;
  // A focused list of words scrolls this share of its visible height a press.
  float _readStep = 0.4f;

  // The focused button, or nullptr (no focus shown, or none to take).
  engine::GameObject* Focused() const;
  // Does `name` fit `pattern`, where '*' stands for any run of characters?
  static bool NameMatches(std::string_view pattern, std::string_view name);
  // Can the focus take the object: pressable now, or a row of a list that scrolls up and down?
  static bool Focusable(engine::GameObject& object);
  // The buttons the focus can take on a screen, in its order (each name's matches in hierarchy order).
  std::vector<engine::GameObject*> Candidates(UIType screen) const;

  // What the keys and the pad do, callable by tests: each shows the focus first.
  void Move(DirectionType direction);
  void Next();
  void Press();
  // Is the focused number field open for its number (typing, stepping)?
  bool EditingNumber() const;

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
  // The way held on the arrows, the d-pad or the stick; `fresh` when one went down this frame.
  std::optional<DirectionType> HeldWay(bool& fresh);
  std::optional<DirectionType> StickWay();
  void FollowScreen(UIType screen);
  // The way that acts this frame (a press, or a held way's repeat); `keysWereElsewhere` when the screen on top
  // came just now or has no list.
  std::optional<DirectionType> SteeredWay(bool keysWereElsewhere);
  void WorkOpenField(engine::InputField& field, std::optional<DirectionType> steer);
  void Steer(DirectionType direction);
  void SteerOpenField(engine::InputField& field, DirectionType direction);
  void Step(engine::InputField& field, int by);
  void CloseField();
  void OpenPendingField();
  void AdoptClickedField();
  bool PointerPressed() const;
  void BuildHighlight();
  void BuildStepperMarks(engine::GameObject& frame);
  void PlaceHighlight();
  bool Editing() const;
  int OrderIndexOf(const engine::GameObject& object) const;
  void ScrollIntoView(engine::GameObject& object);
  void ScrollTowardsTarget(float seconds, bool atOnce);
  // A focused list of words scrolls on by a step that way; false at its end.
  bool ScrollOn(engine::ScrollRect& list, DirectionType direction);

  engine::Handle<engine::GameObject> _focused;
  std::array<engine::Handle<engine::GameObject>, 16> _remembered;
  UIType _screen = UIType::Display;
  bool _shown = false;
  bool _editingLastFrame = false;
  std::optional<DirectionType> _stickWay;
  std::optional<DirectionType> _heldWay;
  bool _heldFromBefore = false;
  UIKeyRepeat _repeat;
  engine::Handle<engine::GameObject> _opening;
  engine::Handle<engine::ScrollRect> _scrolling;
  float _scrollTarget = 0.0f;
  engine::Handle<engine::GameObject> _highlight;
  engine::Handle<engine::GameObject> _stepperMarks;
};

}  // namespace game
