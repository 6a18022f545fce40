/*
 * Scales the box per axis and takes absolute values, so a mirrored object still gets positive half
 * extents.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

Shape2D BoxCollider2D::WorldShape() const {
  Vector3 scale = transform().LossyScale();
  Vector2 half{std::fabs(_size.x * scale.x) * 0.5f, std::fabs(_size.y * scale.y) * 0.5f};
  return Shape2D::Box(WorldCenter(), half);
}

}  // namespace engine
