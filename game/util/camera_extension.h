// The main camera and the world positions of its viewport edges (the play
// field is laid out from these).
#pragma once

#include "engine/math/vector3.h"
#include "engine/render/camera.h"

namespace game {

class CameraExtension {
 public:
  // The scene's main camera, looked up on first use and kept; looked up again
  // once that camera has been freed. nullptr when the scene has none.
  static engine::Camera* Main();

  // World position of a viewport point at the camera's near-clip distance.
  static engine::Vector3 ViewportTopLeftToWorldPoint(const engine::Camera& camera);      // (0, 1)
  static engine::Vector3 ViewportTopRightToWorldPoint(const engine::Camera& camera);     // (1, 1)
  static engine::Vector3 ViewportBottomRightToWorldPoint(const engine::Camera& camera);  // (1, 0)
  static engine::Vector3 ViewportBottomLeftToWorldPoint(const engine::Camera& camera);   // (0, 0)
  static engine::Vector3 ViewportMiddleTopToWorldPoint(const engine::Camera& camera);    // (0.5, 1)
  static engine::Vector3 ViewportMiddleRightToWorldPoint(const engine::Camera& camera);  // (1, 0.5)
  static engine::Vector3 ViewportMiddleBottomToWorldPoint(const engine::Camera& camera); // (0.5, 0)
  static engine::Vector3 ViewportMiddleLeftToWorldPoint(const engine::Camera& camera);   // (0, 0.5)
};

}  // namespace game
