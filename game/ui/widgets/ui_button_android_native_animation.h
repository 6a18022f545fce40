// The touch ripple of a button: a circle inside the button grows from the
// point pressed and fades out. Only a usable button ripples.
//
// Sits on the button's object (the button is found there on creation); the
// circle image is scene data, a child of the button, best under a mask. Its
// tweens run on real time, so the ripple works while the game is paused.
// Main thread only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/math/color.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"

namespace game {

class UIButtonAndroidNativeAnimation : public engine::Component, public engine::IPointerDownHandler {
 public:
  // Scene data, set before the object wakes.
  engine::Color _pressedColor = engine::Color::White();
  engine::Handle<engine::Image> _circleImage;
  float _animationDuration = 0.5f;  // real seconds

  void OnPointerDown(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Handle<engine::RectTransform> _circleRectTransform;
  engine::Handle<engine::Button> _button;
  engine::TweenHandle _scaleTween;
  engine::TweenHandle _fadeTween;
};

}  // namespace game
