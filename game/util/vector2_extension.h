// Shorthand 2D vectors and one-coordinate replacements.
#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace game {

// Everything is constexpr, so it can be used in constant expressions; the static members are
// implicitly inline, so many sources may include this header.
class Vector2Extension {
 public:
  // Directions are unit length with y pointing up.
  static constexpr engine::Vector2 down{0.0f, -1.0f};
  static constexpr engine::Vector2 left{-1.0f, 0.0f};
  static constexpr engine::Vector2 one{1.0f, 1.0f};
  static constexpr engine::Vector2 right{1.0f, 0.0f};
  static constexpr engine::Vector2 up{0.0f, 1.0f};
  static constexpr engine::Vector2 zero{0.0f, 0.0f};
  static constexpr engine::Vector2 half{0.5f, 0.5f};

  // (x, y, 0).
  static constexpr engine::Vector3 ToVector3(engine::Vector2 vector) { return {vector.x, vector.y, 0.0f}; }
  // Takes the vector by value and returns a new one: NewX((1, 2), 5) gives (5, 2).
  static constexpr engine::Vector2 NewX(engine::Vector2 vector, float x) { return {x, vector.y}; }
  static constexpr engine::Vector2 NewY(engine::Vector2 vector, float y) { return {vector.x, y}; }
};

}  // namespace game
