// The base of 2D trigger colliders: a shape attached to a game object that
// reports the start of a contact with another collider.
//
// A collider takes part in contacts while it is enabled and its object is
// active in the hierarchy: it joins the Physics2D service in OnEnable and leaves
// in OnDisable (so a pooled object switched off is out of play). Its shape is
// placed at the object's world position plus Offset (which turns and scales
// with the object) and sized by the object's lossy scale.
//
// When two colliders of different objects start touching and at least one is a
// trigger, every enabled component of each object gets OnTriggerEnter2D with
// the other object's collider (see Physics2D).
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/physics/shape_2d.h"

namespace engine {

class Collider2D : public Component {
 public:
  // Shape centre relative to the object, in its local units.
  Vector2 Offset() const { return _offset; }
  void SetOffset(Vector2 offset) { _offset = offset; }
  // Only contacts with a trigger on at least one side are reported; two solid
  // colliders pass through each other silently (there is no collision response).
  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }

  // The shape in world space now; read by the physics frame.
  virtual Shape2D WorldShape() const = 0;

 protected:
  Collider2D() = default;
  // World position of the offset point.
  Vector2 WorldCenter() const;

  void Awake() final;
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 private:
  Vector2 _offset;
  bool _isTrigger = false;
};

}  // namespace engine
