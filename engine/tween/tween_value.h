// The value a tween carries: up to four floats, so one record serves float,
// Vector2, Vector3 and Color alike. Of() packs a value, As<T>() unpacks it.
#pragma once

#include <array>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct TweenValue {
  std::array<float, 4> v{};

  static constexpr TweenValue Of(float x) { return {{x, 0.0f, 0.0f, 0.0f}}; }
  static constexpr TweenValue Of(Vector2 x) { return {{x.x, x.y, 0.0f, 0.0f}}; }
  static constexpr TweenValue Of(Vector3 x) { return {{x.x, x.y, x.z, 0.0f}}; }
  static constexpr TweenValue Of(Color x) { return {{x.r, x.g, x.b, x.a}}; }

  template <class T> constexpr T As() const;

  constexpr float& operator[](int i) { return v[static_cast<std::size_t>(i)]; }
  constexpr float operator[](int i) const { return v[static_cast<std::size_t>(i)]; }
};

template <> constexpr float TweenValue::As<float>() const { return v[0]; }
template <> constexpr Vector2 TweenValue::As<Vector2>() const { return {v[0], v[1]}; }
template <> constexpr Vector3 TweenValue::As<Vector3>() const { return {v[0], v[1], v[2]}; }
template <> constexpr Color TweenValue::As<Color>() const { return {v[0], v[1], v[2], v[3]}; }

}  // namespace engine
