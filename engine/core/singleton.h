// The game's singleton rule for components: the first instance stores itself in
// its class's static Instance; a later one destroys its own object.
//
//   void Awake() override { if (!ClaimSingleton(Instance, this)) return; ... }
//   void OnDestroy() override { ReleaseSingleton(Instance, this); }
#pragma once

#include "engine/core/game_object.h"

namespace engine {

template <class T>
bool ClaimSingleton(T*& instance, T* self) {
  if (instance != nullptr && instance != self) {
    GameObject::Destroy(self->gameObject());
    return false;
  }
  instance = self;
  return true;
}

template <class T>
void ReleaseSingleton(T*& instance, T* self) {
  if (instance == self) instance = nullptr;
}

}  // namespace engine
