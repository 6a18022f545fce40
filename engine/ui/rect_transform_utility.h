// Screen points and UI rectangles: where a pointer lies in a rectangle's own
// space. Without a camera (screen-overlay canvases) screen pixels are the world
// units; with one (world-space canvases) the point is carried along the
// camera's view onto the rectangle's plane.
#pragma once

#include "engine/core/rect_transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;

class RectTransformUtility {
 public:
  // False when the plane lies behind the camera.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector3& world);
  // The point in the rectangle's local space (the pivot at the origin).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                           const Camera* camera = nullptr);
};

}  // namespace engine
