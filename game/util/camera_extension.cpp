// The cached main camera and its viewport edges in world space.
#include "game/util/camera_extension.h"

#include "engine/core/handle.h"

namespace game {

namespace {

engine::Vector3 AtNearClip(const engine::Camera& camera, float x, float y) {
  return camera.ViewportToWorldPoint({x, y, camera.NearClipPlane()});
}

}  // namespace

engine::Camera* CameraExtension::Main() {
  // A handle, not a pointer: it goes empty when the camera is freed (a scene
  // change), which is when the lookup must run again.
  static engine::Handle<engine::Camera> cached;
  if (!cached) cached = engine::Camera::Main();
  return cached.Get();
}

engine::Vector3 CameraExtension::ViewportTopLeftToWorldPoint(const engine::Camera& c) { return AtNearClip(c, 0.0f, 1.0f); }
engine::Vector3 CameraExtension::ViewportTopRightToWorldPoint(const engine::Camera& c) { return AtNearClip(c, 1.0f, 1.0f); }
engine::Vector3 CameraExtension::ViewportBottomRightToWorldPoint(const engine::Camera& c) { return AtNearClip(c, 1.0f, 0.0f); }
engine::Vector3 CameraExtension::ViewportBottomLeftToWorldPoint(const engine::Camera& c) { return AtNearClip(c, 0.0f, 0.0f); }
engine::Vector3 CameraExtension::ViewportMiddleTopToWorldPoint(const engine::Camera& c) { return AtNearClip(c, 0.5f, 1.0f); }
engine::Vector3 CameraExtension::ViewportMiddleRightToWorldPoint(const engine::Camera& c) { return AtNearClip(c, 1.0f, 0.5f); }
engine::Vector3 CameraExtension::ViewportMiddleBottomToWorldPoint(const engine::Camera& c) { return AtNearClip(c, 0.5f, 0.0f); }
engine::Vector3 CameraExtension::ViewportMiddleLeftToWorldPoint(const engine::Camera& c) { return AtNearClip(c, 0.0f, 0.5f); }

}  // namespace game
