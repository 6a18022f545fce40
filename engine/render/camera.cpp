/*
 * Converts points between world, viewport and screen space, with viewport space as the middle step
 * between the other two. The view's extent at a depth follows from the field of view and the
 * current screen shape. Enabled cameras share one list, which Main() searches.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {
// Enabled cameras in the order they were switched on; Main() is asked every frame.
std::vector<Camera*>& EnabledCameras() {
  // Pointers here own nothing, so a camera must leave through OnDisable before it is destroyed.
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Camera* Camera::Main() {
  // With several tagged cameras the earliest enabled wins; switching one off and on moves it to
  // the back.
  for (Camera* camera : EnabledCameras())
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
  return nullptr;
}

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }

float Camera::Aspect() const {
  return PixelHeight() > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()) : 1.0f;
}

float Camera::FrustumHeightAtDistance(float distance) const {
  // Half the angle spans half the height: 60 degrees at distance 10 gives 2 * 10 * tan(30°), about
  // 11.55.
  return 2.0f * distance * std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 d = world - transform().Position();
  float height = FrustumHeightAtDistance(d.z);
  float width = height * Aspect();
  // At the camera's own depth the view has no height to divide by, so the centre is returned.
  if (std::fabs(height) < 1e-12f) return {0.5f, 0.5f, d.z};
  return {0.5f + d.x / width, 0.5f + d.y / height, d.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  float height = FrustumHeightAtDistance(viewport.z);
  float width = height * Aspect();
  Vector3 eye = transform().Position();
  // Depth 0 gives the eye position whatever x and y are.
  return {eye.x + (viewport.x - 0.5f) * width, eye.y + (viewport.y - 0.5f) * height, eye.z + viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  float w = static_cast<float>(PixelWidth() > 0 ? PixelWidth() : 1);
  float h = static_cast<float>(PixelHeight() > 0 ? PixelHeight() : 1);
  return {screen.x / w, screen.y / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace engine
