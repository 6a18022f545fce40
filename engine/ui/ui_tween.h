// Tweens of UI values, on the tween library: a graphic's colour or alpha (images
// and labels alike), an image's fill amount, one axis of a rectangle's anchored
// position. The whole anchored position and the size change are in
// TransformTween (AnchoredPosition, SizeDelta).
//
// Each tween names the component as its target, so it dies with it. The start
// value is read when the tween starts; chain the usual controls on the handle:
//   UiTween::FillAmount(bar, 1.0f, 0.3f).SetEase(Ease::Linear).SetUpdate(true);
#pragma once

#include "engine/core/rect_transform.h"
#include "engine/math/color.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {

class UiTween {
 public:
  static TweenHandle ColorTo(Graphic& graphic, Color end, float duration);
  // The alpha only; red, green and blue stay as they are during the tween.
  static TweenHandle Fade(Graphic& graphic, float endAlpha, float duration);
  static TweenHandle FillAmount(Image& image, float end, float duration);
  static TweenHandle AnchoredPositionX(RectTransform& rect, float end, float duration);
  static TweenHandle AnchoredPositionY(RectTransform& rect, float end, float duration);
};

}  // namespace engine
