// Shorthand 3D vectors and coordinate replacements.
#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace game {

// As in Vector2Extension, the constants and functions are constexpr and hold no state, so calls
// can be nested in constant expressions.
class Vector3Extension {
 public:
  // back and forward lie along z, with forward positive; left and right use x, down and up use y.
  static constexpr engine::Vector3 back{0.0f, 0.0f, -1.0f};
  static constexpr engine::Vector3 down{0.0f, -1.0f, 0.0f};
  static constexpr engine::Vector3 forward{0.0f, 0.0f, 1.0f};
  static constexpr engine::Vector3 left{-1.0f, 0.0f, 0.0f};
  static constexpr engine::Vector3 one{1.0f, 1.0f, 1.0f};
  static constexpr engine::Vector3 right{1.0f, 0.0f, 0.0f};
  static constexpr engine::Vector3 up{0.0f, 1.0f, 0.0f};
  static constexpr engine::Vector3 zero{0.0f, 0.0f, 0.0f};

  // (x, y); z is dropped.
  static constexpr engine::Vector2 ToVector2(engine::Vector3 vector) { return {vector.x, vector.y}; }
  // The argument is a copy, so the caller has to use the returned vector.
  static constexpr engine::Vector3 NewX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
  static constexpr engine::Vector3 NewY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
  static constexpr engine::Vector3 NewZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
  // The letters in the name give the replaced coordinates and the order of the arguments:
  // NewXZ((1, 2, 3), 7, 9) gives (7, 2, 9).
  static constexpr engine::Vector3 NewXY(engine::Vector3 v, float x, float y) { return {x, y, v.z}; }
  static constexpr engine::Vector3 NewXZ(engine::Vector3 v, float x, float z) { return {x, v.y, z}; }
  static constexpr engine::Vector3 NewYZ(engine::Vector3 v, float y, float z) { return {v.x, y, z}; }
};

}  // namespace game
