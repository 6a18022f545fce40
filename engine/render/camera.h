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

  float FieldOfView() const { return _fieldOfView; }  // vertical, degrees
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  float NearClipPlane() const { return _nearClipPlane; }
  void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
  float FarClipPlane() const { return _farClipPlane; }
  void SetFarClipPlane(float distance) { _farClipPlane = distance; }
  Color BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Color color) { _backgroundColor = color; }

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
  float _fieldOfView = 60.0f;
  float _nearClipPlane = 0.3f;
  float _farClipPlane = 1000.0f;
  Color _backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};
};

}  // namespace engine
