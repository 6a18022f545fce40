// A value between a minimum and a maximum, set by pressing or dragging along
// the widget. The fill rectangle stretches from the start to the value (or, for
// a filled image, its fill amount follows); the handle rectangle sits at the
// value. Press and drag positions are read in the handle's parent rectangle (or
// the fill's parent, or the slider's own), so the handle follows the finger.
//
// Dragging starts at once (no drag threshold), so a slider inside a scroll list
// takes the drag for itself.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float MinValue() const { return _min; }
  void SetMinValue(float value);
  float MaxValue() const { return _max; }
  void SetMaxValue(float value);
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool on);
  Direction GetDirection() const { return _direction; }
  void SetDirection(Direction direction);

  float Value() const { return _value; }
  // Clamped to the range (and rounded for whole numbers); listeners hear a change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as 0..1 of the range.
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  RectTransform* FillRect() const { return _fill.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* HandleRect() const { return _handle.Get(); }
  void SetHandleRect(RectTransform* rect);

  ListenerList<float>& OnValueChanged() { return _onValueChanged; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  float ClampValue(float value) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  bool Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
  int Axis() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }

  float _min = 0.0f;
  float _max = 1.0f;
  bool _wholeNumbers = false;
  Direction _direction = Direction::LeftToRight;
  float _value = 0.0f;
  Handle<RectTransform> _fill;
  Handle<RectTransform> _handle;
  ListenerList<float> _onValueChanged;
};

}  // namespace engine
