/*
 * Moves a screen's content in and out, either animated or at once, and lends the screen the
 * backdrop shared through UIController. The content is the first child that is not the backdrop;
 * it is looked up on waking and again by DisplayUI and HideUI, while the animated calls use the
 * one last found. Each new movement first stops the content's running tweens, so two never pull at
 * it together. The backdrop is handled by its own pair of calls, apart from the content.
 */
#include "game/ui/screens/ui_animator.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tween.h"
#include "game/ui/screens/ui_controller.h"

namespace game {

namespace {

constexpr engine::Vector2 kCenter{0, 0};

}  // namespace

// The backdrop comes first because ReadContent has to know it in order to skip it.
void UIAnimator::Awake() {
  TakeBackdrop();
  ReadContent();
}

// Taken again when it is first needed: objects woken while the controller
// made the backdrop can be awake before the controller holds it.
engine::RectTransform* UIAnimator::Backdrop() {
  if (!_backgroundRectTransform) TakeBackdrop();
  return _backgroundRectTransform.Get();
}

// Without a controller both handles stay unset, and Backdrop() tries again on its next call.
void UIAnimator::TakeBackdrop() {
  UIController* controller = UIController::Instance;
  if (controller == nullptr) return;
  _backgroundRectTransform = controller->UIBackgroundRectTransform();
  if (engine::GameObject* backdrop = controller->UIBackgroundGO())
    _backgroundButton = backdrop->GetComponent<engine::Button>();
}

// The content is the screen object's first child. The backdrop may stand in
// front of it while the screen holds it, and is never the content.
void UIAnimator::ReadContent() {
  const engine::Transform& self = transform();
  const engine::RectTransform* backdrop = Backdrop();
  for (int i = 0; i < self.ChildCount(); ++i) {
    engine::Transform* child = self.GetChild(i);
    if (child == backdrop) continue;
    _uiRectTransform = child->gameObject().rectTransform();
    return;
  }
  // With no other child the old handle is cleared, so later calls do nothing instead of moving
  // former content.
  _uiRectTransform.Reset();
}

// Does nothing without content. That check also covers SlideIn and ScaleIn, which use the handle
// unchecked.
void UIAnimator::DisplayAnimation() {
  engine::RectTransform* content = _uiRectTransform.Get();
  if (content == nullptr) return;
  StopContentTweens();
  // A scaling hide leaves the content at size zero, and a slide changes only the position, so
  // without this it would slide in unseen.
  content->SetLocalScale({1, 1, 1});
  switch (_displayAnimation) {
    // The start is an offset from the centre: from the top means (0, +kSlideDistance), from the
    // left (-kSlideDistance, 0).
    case DisplayAnimationType::TopToCenter:
      SlideIn({0, kSlideDistance});
      break;
    case DisplayAnimationType::RightToCenter:
      SlideIn({kSlideDistance, 0});
      break;
    case DisplayAnimationType::BottomToCenter:
      SlideIn({0, -kSlideDistance});
      break;
    case DisplayAnimationType::LeftToCenter:
      SlideIn({-kSlideDistance, 0});
      break;
    case DisplayAnimationType::ScaleSmallToNormalAtCenter:
      ScaleIn({0, 0, 0});
      break;
    case DisplayAnimationType::ScaleBigToNormalAtCenter:
      ScaleIn({2, 2, 1});
      break;
  }
}

// Starts from wherever the content is now, so hiding during a display animation turns it around
// without a jump to the centre.
void UIAnimator::HideAnimation() {
  engine::RectTransform* content = _uiRectTransform.Get();
  if (content == nullptr) return;
  StopContentTweens();
  switch (_hideAnimation) {
    case HideAnimationType::CenterToTop:
      SlideOut({0, kSlideDistance});
      break;
    case HideAnimationType::CenterToRight:
      SlideOut({kSlideDistance, 0});
      break;
    case HideAnimationType::CenterToBottom:
      SlideOut({0, -kSlideDistance});
      break;
    case HideAnimationType::CenterToLeft:
      SlideOut({-kSlideDistance, 0});
      break;
    case HideAnimationType::ScaleNormalToSmallAtCenter:
      _contentTween = engine::TransformTween::Scale(*content, engine::Vector3{0, 0, 0}, _hideDuration)
                          .SetEase(_hideEase)
                          .SetUpdate(true);
      break;
    case HideAnimationType::ScaleNormalToBigAtCenter:
      // Two tweens share the work: the first grows the content for the hide duration, the second
      // waits that long and then sets the scale to zero. Both are kept so that a new animation can
      // stop the waiting one too.
      _contentTween = engine::TransformTween::Scale(*content, engine::Vector3{2, 2, 1}, _hideDuration)
                          .SetEase(_hideEase)
                          .SetUpdate(true);
      // Grown to twice its size, the content vanishes at once.
      _vanishTween = engine::TransformTween::Scale(*content, engine::Vector3{0, 0, 0}, 0.0f)
                         .SetDelay(_hideDuration)
                         .SetUpdate(true);
      break;
  }
}

void UIAnimator::SlideIn(engine::Vector2 from) {
  engine::RectTransform& content = *_uiRectTransform;
  content.SetAnchoredPosition(from);
  _contentTween = engine::TransformTween::AnchoredPosition(content, kCenter, _displayDuration)
                      .SetEase(_displayEase)
                      .SetUpdate(true);
}

void UIAnimator::SlideOut(engine::Vector2 to) {
  _contentTween =
      engine::TransformTween::AnchoredPosition(*_uiRectTransform, to, _hideDuration).SetEase(_hideEase).SetUpdate(true);
}

// Centred first, since an earlier slide may have left the content off to one side and scaling
// alone would not bring it back.
void UIAnimator::ScaleIn(engine::Vector3 from) {
  engine::RectTransform& content = *_uiRectTransform;
  content.SetAnchoredPosition(kCenter);
  content.SetLocalScale(from);
  _contentTween = engine::TransformTween::Scale(content, engine::Vector3{1, 1, 1}, _displayDuration)
                      .SetEase(_displayEase)
                      .SetUpdate(true);
}

// Covers the delayed vanish as well; left running, it would shrink content that has just been
// displayed again.
void UIAnimator::StopContentTweens() {
  _contentTween.Kill();
  _vanishTween.Kill();
}

void UIAnimator::DisplayBackgroundAnimation() {
  engine::RectTransform* backdrop = Backdrop();
  if (backdrop == nullptr) return;
  // The one backdrop moves to whichever screen is displayed. Its position is set after the new
  // parent, because an anchored position is relative to the parent.
  backdrop->SetParent(&transform(), true);
  // Puts the backdrop ahead of the content in child order, which is why ReadContent cannot simply
  // take child 0.
  backdrop->SetAsFirstSibling();
  if (engine::Button* button = _backgroundButton.Get()) button->SetInteractable(true);
  backdrop->SetAnchoredPosition(kCenter);
}

// Only parks the backdrop and turns its button off; it remains this screen's child until another
// screen takes it.
void UIAnimator::HideBackgroundAnimation() {
  engine::RectTransform* backdrop = Backdrop();
  if (backdrop == nullptr) return;
  if (engine::Button* button = _backgroundButton.Get()) button->SetInteractable(false);
  backdrop->SetAnchoredPosition({0, UIController::kParkedY});
}

// Places the content without animation. The tweens are stopped first, or one still running would
// carry it away from the centre again.
void UIAnimator::DisplayUI() {
  StopContentTweens();
  ReadContent();
  if (engine::RectTransform* content = _uiRectTransform.Get()) content->SetAnchoredPosition(kCenter);
}

// The counterpart of DisplayUI: the object stays active and its content is moved to the parked
// height.
void UIAnimator::HideUI() {
  StopContentTweens();
  ReadContent();
  if (engine::RectTransform* content = _uiRectTransform.Get())
    content->SetAnchoredPosition({0, UIController::kParkedY});
}

void UIAnimator::DisplayUIAndHideOthers() {
  // Looks for the controller among the parents rather than through Instance. Hiding comes first,
  // so that this screen is displayed last even if HideAllUI parks it too.
  if (UIController* controller = gameObject().GetComponentInParent<UIController>()) controller->HideAllUI();
  DisplayUI();
}

}  // namespace game
