/*
 * Builds tweens for UI components by pairing a getter, which supplies the current value, with a
 * setter that writes the new one. The calling code gets the handle back and can adjust the tween
 * through it.
 */
#include "engine/ui/ui_tween.h"

#include "engine/tween/tween.h"

namespace engine {

TweenHandle UiTween::ColorTo(Graphic& graphic, Color end, float duration) {
  return Tween::Property(graphic, &Graphic::GetColor, &Graphic::SetColor, end, duration);
}

TweenHandle UiTween::Fade(Graphic& graphic, float endAlpha, float duration) {
  return Tween::Property(graphic, &Graphic::Alpha, &Graphic::SetAlpha, endAlpha, duration);
}

TweenHandle UiTween::FillAmount(Image& image, float end, float duration) {
  return Tween::Property(image, &Image::FillAmount, &Image::SetFillAmount, end, duration);
}

// The setter reads y afresh at each step and writes it back unchanged, so a tween of the other
// axis can run on the same rectangle at the same time.
TweenHandle UiTween::AnchoredPositionX(RectTransform& rect, float end, float duration) {
  return Tween::ToTarget(
      rect, [](RectTransform& r) { return r.AnchoredPosition().x; },
      [](RectTransform& r, float x) { r.SetAnchoredPosition({x, r.AnchoredPosition().y}); }, end, duration);
}

TweenHandle UiTween::AnchoredPositionY(RectTransform& rect, float end, float duration) {
  return Tween::ToTarget(
      rect, [](RectTransform& r) { return r.AnchoredPosition().y; },
      [](RectTransform& r, float y) { r.SetAnchoredPosition({r.AnchoredPosition().x, y}); }, end, duration);
}

}  // namespace engine
