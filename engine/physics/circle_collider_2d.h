// A circular collider (the falling circles).
#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  // Local units; the world radius is this times the larger of |scale x| and |scale y|.
  float Radius() const { return _radius; }
  void SetRadius(float radius) { _radius = radius; }

  Shape2D WorldShape() const override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
