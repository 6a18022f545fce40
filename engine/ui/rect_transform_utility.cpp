/*
 * Carries a screen point to world space, then to the rectangle's local space, then tests it
 * against the rectangle, each function building on the one before. A failed projection is passed
 * up as false with the output left unwritten, so callers must check the result before using the
 * point.
 */
#include "engine/ui/rect_transform_utility.h"

#include "engine/render/camera.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& world) {
  float z = rect.Position().z;
  if (!camera) {
    world = {screenPoint.x, screenPoint.y, z};
    return true;
  }
  // Distance is measured along world z: a camera at -10 and a rectangle at 5 give 15. Zero counts
  // as a failure too.
  float depth = z - camera->transform().Position().z;
  if (depth <= 0.0f) return false;
  world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  local = rect.InverseTransformPoint(world).xy();
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.GetRect().Contains(local);
}

}  // namespace engine
