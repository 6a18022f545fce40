// A circular collider (the falling circles).
#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  // Local units; the world radius is this times the larger of |scale x| and |scale y|.
  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }

  Shape2D WorldShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
