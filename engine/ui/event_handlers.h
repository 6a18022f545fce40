// The interfaces a component implements to receive UI events. The event system
// finds, for each event, the nearest object at or above the raycast hit that has
// an active, enabled component implementing the interface, and calls it there.
//
// They are one family of one-method interfaces, kept together so that a widget's
// header names every event it takes at a glance.
//
//   down        the pointer pressed on the object
//   up          the pointer that pressed on the object was released (anywhere)
//   click       released over the same object, without leaving the drag threshold
//   initialize  a press landed where a drag could start (a scroll list stops coasting)
//   begin drag  the pointer moved beyond the drag threshold while pressed
//   drag        every frame the pointer moves while dragging
//   end drag    the dragging pointer was released
//   select / deselect  the event system's selected object changed (text fields)
#pragma once

namespace engine {

struct PointerEventData;

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};

class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace engine
