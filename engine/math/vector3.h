// A 3D vector of floats: world positions, scales, Euler angles in degrees.
#pragma once

#include <cmath>

#include "engine/math/vector2.h"

namespace engine {

// A plain value: every operator below except the compound assignments returns a new vector.
// Equality compares the floats exactly, so two results that differ only by rounding are unequal.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float _x, float _y, float _z = 0.0f) : x(_x), y(_y), z(_z) {}
  // A 2D vector becomes (x, y, 0), as positions handed around between UI and world do.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT(google-explicit-constructor)

  constexpr Vector2 xy() const { return {x, y}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Skips the square root, which is enough for comparing lengths against a squared limit: (3, 4,
  // 0) gives 25, to be held against 5 * 5.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // A vector of length 1e-5 or less gives the zero vector instead of a division by almost nothing;
  // (3, 4, 0) gives (0.6, 0.8, 0).
  Vector3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Unlike Mathf::Lerp, t is not clamped: from x = 0 to x = 10, a t of 1.5 gives 15.
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
