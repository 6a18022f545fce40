// A collider's footprint in world space for one physics frame: a circle or an
// axis-aligned box, with the overlap tests between them.
//
// Shapes that only touch at their boundary count as overlapping, so a circle
// resting exactly on a paddle's edge is a contact.
#pragma once

#include "engine/math/vector2.h"

namespace engine {

struct Shape2D {
  enum class Kind { Circle, Box };

  Kind kind = Kind::Circle;
  Vector2 center;
  float radius = 0.0f;   // circles
  Vector2 halfExtents;   // boxes

  static Shape2D Circle(Vector2 center, float radius) { return {Kind::Circle, center, radius, {}}; }
  static Shape2D Box(Vector2 center, Vector2 halfExtents) { return {Kind::Box, center, 0.0f, halfExtents}; }

  // The smallest axis-aligned box around the shape (the broad phase sorts on it).
  Vector2 BoundsMin() const;
  Vector2 BoundsMax() const;

  static bool Overlap(const Shape2D& a, const Shape2D& b);

 private:
  static bool CircleCircle(const Shape2D& a, const Shape2D& b);
  static bool CircleBox(const Shape2D& circle, const Shape2D& box);
  static bool BoxBox(const Shape2D& a, const Shape2D& b);
};

}  // namespace engine
