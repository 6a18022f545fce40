// The contract every screen of the stack follows: Display and Hide, with the
// backdrop, the animation and the push or pop done here, in that order, and the
// screen's own steps after them.
//
//   void UIPause::Display(bool displayUIBackground) {
//     UIScreen::Display(displayUIBackground);  // backdrop, animation, PushUI(Pause)
//     ... the pause screen's own steps ...
//   }
//
// `true` on display means the screen brings the shared backdrop with it, `true`
// on hide that it takes the backdrop away; `false` on hide hands the backdrop
// back to the screen below (UIController::SetUIBackgroundToPreviousUI).
// Dialog-like screens are displayed with true, full screens with false. A
// screen with a guard checks it before calling the base.
//
// Screens are opened and closed only through UIController's routing and back
// action. The component finds its UIAnimator (on the same object) on creation;
// a subclass that overrides Awake calls UIScreen::Awake first. Main thread only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/ui/screens/ui_controller.h"

namespace game {

class UIAnimator;

class UIScreen : public engine::Component {
 public:
  using UIType = UIController::UIType;

  // The entry this screen pushes on the stack.
  UIType ScreenType() const { return _screenType; }
  UIAnimator* Animator() const;

  // If displayUIBackground, the backdrop comes here (DisplayBackgroundAnimation);
  // the content animates in; the screen's type is pushed.
  virtual void Display(bool displayUIBackground);
  // If hideUIBackground, the backdrop is parked off-canvas (HideBackgroundAnimation),
  // else handed to the screen below; the content animates out; the stack is popped.
  virtual void Hide(bool hideUIBackground);

 protected:
  explicit UIScreen(UIType screenType) : _screenType(screenType) {}

  void Awake() override;

  engine::Handle<UIAnimator> _uiAnimator;

 private:
  UIType _screenType;
};

}  // namespace game
