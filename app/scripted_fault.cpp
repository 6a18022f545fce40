/*
 * Throws the scripted message out of Update.
 */
#include "app/scripted_fault.h"

#include <stdexcept>

#include "engine/core/game_object.h"

namespace app {

void ScriptedFault::Update() {
  // Comes first, since the throw leaves Update.
  engine::GameObject::Destroy(gameObject());
  throw std::runtime_error(_message);
}

}  // namespace app
