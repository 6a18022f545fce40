/*
 * Runs the shared opening and closing of a screen: the animator found on waking moves backdrop and
 * content, and the controller keeps the stack. Either may be absent, and the other's part is still
 * done. The stack changes last in both directions.
 */
#include "game/ui/screens/ui_screen.h"

#include "game/ui/screens/ui_animator.h"

namespace game {

UIAnimator* UIScreen::Animator() const { return _uiAnimator.Get(); }

void UIScreen::Awake() { _uiAnimator = GetComponent<UIAnimator>(); }

void UIScreen::Display(bool displayUIBackground) {
  if (UIAnimator* animator = _uiAnimator.Get()) {
    if (displayUIBackground) animator->DisplayBackgroundAnimation();
    animator->DisplayAnimation();
  }
  // The push needs no animator, so a screen without one still enters the stack.
  if (UIController::Instance != nullptr) UIController::Instance->PushUI(_screenType);
}

void UIScreen::Hide(bool hideUIBackground) {
  UIController* controller = UIController::Instance;
  UIAnimator* animator = _uiAnimator.Get();
  // The backdrop goes to the screen below before the pop, while PreviousUI still names it.
  if (hideUIBackground) {
    if (animator != nullptr) animator->HideBackgroundAnimation();
  } else if (controller != nullptr) {
    controller->SetUIBackgroundToPreviousUI();
  }
  if (animator != nullptr) animator->HideAnimation();
  if (controller != nullptr) controller->PopUI();
}

}  // namespace game
