// A rectangular collider (the paddles).
//
// The box stays aligned with the world axes: the object's rotation moves the
// offset point but does not turn the box. The game's boxes are never rotated.
#pragma once

#include "engine/math/vector2.h"
#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  // Full width and height in local units, scaled by |lossy scale| per axis.
  Vector2 Size() const { return _size; }
  void SetSize(Vector2 size) { _size = size; }

  Shape2D WorldShape() const override;

 private:
  Vector2 _size{1.0f, 1.0f};
};

}  // namespace engine
