/*
 * Climbs one step in the transform tree; null at the root ends upward searches.
 */
#include "engine/ui/execute_events.h"

#include "engine/core/transform.h"

namespace engine {

GameObject* ExecuteEvents::ParentOf(const GameObject& object) {
  Transform* parent = object.transform().Parent();
  return parent ? &parent->gameObject() : nullptr;
}

}  // namespace engine
