// What the event system tells a handler about one pointer (a finger or the
// mouse): where it is, where it went down, and which objects took part.
//
// The event system keeps one of these per pointer from the press to the release
// and hands the same record to every handler it calls for that pointer.
// Positions are screen pixels with the origin at the bottom-left.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/vector2.h"
#include "engine/render/camera.h"

namespace engine {

struct PointerEventData {
  // The finger id of a touch, or -1 for the mouse.
  int pointerId = -1;
  Vector2 position;
  // Movement since the previous frame.
  Vector2 delta;
  Vector2 pressPosition;

  // The topmost raycast target under the pointer where it last went down or up
  // (empty over nothing): only those frames look for what the pointer is over.
  Handle<GameObject> pointerCurrentRaycast;
  // The object hit when the pointer went down.
  Handle<GameObject> rawPointerPress;
  // The object that took the press: the nearest one with a down handler (or, failing
  // that, a click handler) at or above the hit. Cleared when a drag elsewhere takes over.
  Handle<GameObject> pointerPress;
  // The nearest object with a click handler at or above the hit of the press; the
  // click goes there when the release lands on the same handler.
  Handle<GameObject> pointerClick;
  // The object that receives the drag events: the nearest one with a drag handler.
  Handle<GameObject> pointerDrag;
  // The camera of the world-space canvas that was hit; empty for screen-overlay canvases.
  Handle<Camera> pressEventCamera;
  // The same, where the pointer last went down or up.
  Handle<Camera> enterEventCamera;

  // A click is still possible: the pointer has not left the drag threshold.
  bool eligibleForClick = false;
  bool dragging = false;
  // Handlers of InitializePotentialDrag may clear this to start dragging at once (sliders).
  bool useDragThreshold = true;

  const Camera* PressEventCamera() const { return pressEventCamera.Get(); }
};

}  // namespace engine
