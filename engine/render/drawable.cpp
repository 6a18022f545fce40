/*
 * Maps world points and sizes to canvas pixels through the camera's viewport, with fixed answers
 * when there is no camera.
 */
#include "engine/render/drawable.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {

Vector2 DrawContext::WorldToCanvas(Vector3 world) const {
  if (!camera) return {world.x, -world.y};
  Vector3 viewport = camera->WorldToViewportPoint(world);
  // Viewport y runs up and canvas y down, hence the flip: 0.75 on a canvas 1080 high gives 270.
  return {viewport.x * static_cast<float>(canvasWidth), (1.0f - viewport.y) * static_cast<float>(canvasHeight)};
}

float DrawContext::PixelsPerUnitAt(Vector3 world) const {
  if (!camera) return 1.0f;
  float depth = world.z - camera->transform().Position().z;
  float height = camera->FrustumHeightAtDistance(depth);
  // A view 11.55 units high on 1080 pixels gives about 93.5 pixels per unit.
  return height > 1e-6f ? static_cast<float>(canvasHeight) / height : 0.0f;
}

bool DrawContext::InFrontOfCamera(Vector3 world) const {
  if (!camera) return true;
  float depth = world.z - camera->transform().Position().z;
  return depth >= camera->NearClipPlane() && depth <= camera->FarClipPlane();
}

}  // namespace engine
