// Overlap tests between world-space circles and axis-aligned boxes.
#include "engine/physics/shape_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 Shape2D::BoundsMin() const {
  return kind == Kind::Circle ? center - Vector2{radius, radius} : center - halfExtents;
}

Vector2 Shape2D::BoundsMax() const {
  return kind == Kind::Circle ? center + Vector2{radius, radius} : center + halfExtents;
}

bool Shape2D::Overlap(const Shape2D& a, const Shape2D& b) {
  if (a.kind == Kind::Circle && b.kind == Kind::Circle) return CircleCircle(a, b);
  if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxBox(a, b);
  // A mixed pair is passed circle first, because CircleBox reads the radius from its first
  // argument and the half extents from its second.
  return a.kind == Kind::Circle ? CircleBox(a, b) : CircleBox(b, a);
}

bool Shape2D::CircleCircle(const Shape2D& a, const Shape2D& b) {
  float reach = a.radius + b.radius;
  // Comparing squares saves a square root: radii 1 and 2 with centres 3 apart give 9 <= 9, a
  // contact.
  return (a.center - b.center).SqrMagnitude() <= reach * reach;
}

bool Shape2D::CircleBox(const Shape2D& circle, const Shape2D& box) {
  // The box point nearest the circle's centre decides.
  Vector2 lo = box.center - box.halfExtents;
  Vector2 hi = box.center + box.halfExtents;
  // A centre inside the box clamps to itself, so the distance is zero and the shapes overlap.
  // std::clamp needs lo <= hi, so half extents must not be negative.
  Vector2 nearest{std::clamp(circle.center.x, lo.x, hi.x), std::clamp(circle.center.y, lo.y, hi.y)};
  return (circle.center - nearest).SqrMagnitude() <= circle.radius * circle.radius;
}

bool Shape2D::BoxBox(const Shape2D& a, const Shape2D& b) {
  // A gap on either axis is enough to separate the boxes.
  return std::fabs(a.center.x - b.center.x) <= a.halfExtents.x + b.halfExtents.x &&
         std::fabs(a.center.y - b.center.y) <= a.halfExtents.y + b.halfExtents.y;
}

}  // namespace engine
