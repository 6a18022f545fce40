/*
 * Keeps the shape a circle under uneven scale: radius 0.5 at scale (2, -3) becomes 1.5 in world
 * units.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

Shape2D CircleCollider2D::WorldShape() const {
  Vector3 scale = transform().LossyScale();
  float worldRadius = std::fabs(_radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  return Shape2D::Circle(WorldCenter(), worldRadius);
}

}  // namespace engine
