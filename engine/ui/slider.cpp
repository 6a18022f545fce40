/*
 * Keeps a value within its limits and mirrors it in the fill and handle rectangles. Pointer input
 * becomes a 0..1 position in UpdateDrag and then takes the same route as a call from code:
 * SetNormalizedValue, SetValue, Set. Set clamps, stores, redraws and finally notifies.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void Slider::SetMinValue(float value) {
  _min = value;
  Set(_value, true);
  // Needed even if the value stays the same, since Set then returns early: 5 in 0..10 sits at 0.5,
  // but at about 0.17 once the minimum is 4.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  _max = value;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  _wholeNumbers = on;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
  _direction = direction;
  UpdateVisuals();
}

float Slider::ClampValue(float value) const {
  // The limits may be given in either order; a minimum above the maximum makes the value run
  // backwards.
  float lo = std::fmin(_min, _max);
  float hi = std::fmax(_min, _max);
  value = Mathf::Clamp(value, lo, hi);
  if (_wholeNumbers) value = std::round(value);
  return value;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  float clamped = ClampValue(value);
  // Stops listeners from hearing non-changes, and ends the loop when a listener sets the same
  // value again.
  if (clamped == _value) return;
  _value = clamped;
  UpdateVisuals();
  if (notify) _onValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const {
  if (Mathf::Approximately(_min, _max)) return 0.0f;
  // Also holds for swapped limits: value 3 with minimum 10 and maximum 0 gives -7 / -10 = 0.7.
  return Mathf::Clamp01((_value - _min) / (_max - _min));
}

void Slider::SetNormalizedValue(float normalized) { SetValue(Mathf::LerpUnclamped(_min, _max, Mathf::Clamp01(normalized))); }

void Slider::SetFillRect(RectTransform* rect) {
  _fill = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  _handle = rect;
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the value within the limits without telling listeners.
  Set(_value, false);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  int axis = Axis();
  float normalized = NormalizedValue();
  if (RectTransform* fill = _fill.Get()) {
    auto* image = fill->gameObject().GetComponent<Image>();
    if (image && image->GetType() == Image::Type::Filled) {
      image->SetFillAmount(normalized);
    } else {
      Vector2 anchorMin{0.0f, 0.0f};
      Vector2 anchorMax{1.0f, 1.0f};
      // At 0.3 the fill spans anchors 0..0.3, or 0.7..1 when reversed.
      if (Reversed())
        Along(anchorMin, axis) = 1.0f - normalized;
      else
        Along(anchorMax, axis) = normalized;
      fill->SetAnchors(anchorMin, anchorMax);
    }
  }
  if (RectTransform* handle = _handle.Get()) {
    Vector2 anchorMin = handle->AnchorMin();
    Vector2 anchorMax = handle->AnchorMax();
    // Both anchors meet at the value on the slider's axis; those on the other axis are kept.
    Along(anchorMin, axis) = Along(anchorMax, axis) = Reversed() ? 1.0f - normalized : normalized;
    handle->SetAnchors(anchorMin, anchorMax);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* area = nullptr;
  if (RectTransform* handle = _handle.Get()) area = RectTransform::Of(handle->Parent());
  if (!area)
    if (RectTransform* fill = _fill.Get()) area = RectTransform::Of(fill->Parent());
  if (!area) area = rectTransform();
  if (!area) return;
  Rect rect = area->GetRect();
  int axis = Axis();
  float length = axis == 0 ? rect.width : rect.height;
  if (length <= 0.0f) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, eventData.PressEventCamera(),
                                                                local))
    return;
  float start = axis == 0 ? rect.x : rect.y;
  // In a rectangle starting at -50 and 200 long, a pointer at 0 gives 50 / 200 = 0.25, which a
  // reversed slider takes as 0.75.
  float normalized = Mathf::Clamp01((Along(local, axis) - start) / length);
  SetNormalizedValue(Reversed() ? 1.0f - normalized : normalized);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  // The base comes first, so the press tint and selection are in place before listeners hear the
  // new value.
  Selectable::OnPointerDown(eventData);
  if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
