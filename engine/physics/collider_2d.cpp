// Collider registration with the physics service, and shape placement.
#include "engine/physics/collider_2d.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_2d.h"

namespace engine {

Vector2 Collider2D::WorldCenter() const { return transform().TransformPoint(Vector3(_offset)).xy(); }

void Collider2D::Awake() { Physics2D::Instance().NoteColliderMade(); }

void Collider2D::OnEnable() { Physics2D::Instance().Register(*this); }

void Collider2D::OnDisable() {
  // During engine teardown the service may already be gone; there is nothing to leave then.
  if (Engine::Exists()) Physics2D::Instance().Unregister(*this);
}

void Collider2D::OnDestroy() {
  if (Engine::Exists()) Physics2D::Instance().NoteColliderGone();
}

}  // namespace engine
