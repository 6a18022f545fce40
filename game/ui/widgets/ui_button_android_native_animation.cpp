/*
 * Start hides the circle by scaling it to zero, and each accepted press moves it under the pointer
 * and starts two tweens of equal length, one to full scale and one to zero alpha, so a finished
 * ripple is full size but fully transparent.
 */
#include "game/ui/widgets/ui_button_android_native_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tween.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_tween.h"

namespace game {

void UIButtonAndroidNativeAnimation::Awake() {
  _button = gameObject().GetComponent<engine::Button>();
  if (engine::Image* circle = _circleImage.Get()) _circleRectTransform = circle->gameObject().rectTransform();
}

void UIButtonAndroidNativeAnimation::Start() {
  engine::RectTransform* circle = _circleRectTransform.Get();
  if (circle == nullptr) return;
  circle->SetLocalPosition({0, 0, 0});
  circle->SetLocalScale({0, 0, 0});
  if (engine::Image* image = _circleImage.Get()) image->SetColor(_pressedColor);
}

void UIButtonAndroidNativeAnimation::OnPointerDown(engine::PointerEventData& eventData) {
  engine::Button* button = _button.Get();
  engine::RectTransform* circle = _circleRectTransform.Get();
  engine::Image* image = _circleImage.Get();
  if (button == nullptr || !button->IsInteractable() || circle == nullptr || image == nullptr) return;
  engine::Vector2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*gameObject().rectTransform(), eventData.position,
                                                                   nullptr, local);
  // Tweens of an earlier press must end first, or they would go on writing scale and alpha over
  // the values set below.
  _scaleTween.Kill();
  _fadeTween.Kill();
  circle->SetLocalPosition({local.x, local.y, 0});
  circle->SetLocalScale({0, 0, 0});
  // The last fade left the alpha lowered, so it goes back to 1 here, even when _pressedColor has a
  // lower one.
  engine::Color opaque = image->GetColor();
  opaque.a = 1.0f;
  image->SetColor(opaque);
  _scaleTween = engine::TransformTween::Scale(*circle, 1.0f, _animationDuration).SetUpdate(true);
  _fadeTween = engine::UiTween::Fade(*image, 0.0f, _animationDuration).SetUpdate(true);
}

}  // namespace game
