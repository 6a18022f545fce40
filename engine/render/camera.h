// A perspective camera looking along +z from its transform's position.
//
// Screen points are in pixels with the origin at the bottom-left; viewport points
// run from (0, 0) bottom-left to (1, 1) top-right; the z of a screen or viewport
// point is the depth in front of the camera, in world units. The camera covers the
// whole screen. Rotation of the camera is not used.
#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera : public Component {
 public:
  // The enabled camera on an active object tagged "MainCamera", or nullptr.
  static Camera* Main();

  float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float NearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float FarClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // Height in world units of the view at the given depth.
  float FrustumHeightAtDistance(float distance) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  Color backgroundColor_{0.1f, 0.1f, 0.12f, 1.0f};
};

}  // namespace engine
