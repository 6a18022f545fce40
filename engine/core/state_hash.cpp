/*
 * Folds clocks, random draws and the objects of both scenes byte by byte into one running value,
 * so the order of the Add calls is part of the result.
 */
#include "engine/core/state_hash.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

void StateHash::AddBytes(const void* bytes, std::size_t count) {
  const auto* byte = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < count; ++i) {
    _value ^= byte[i];
    _value *= 1099511628211ull;  // the FNV-1a prime
  }
}

void StateHash::AddTime() {
  Add(Time::FrameCount());
  Add(Time::GameTime());
  Add(Time::RealtimeSinceStartup());
  Add(Time::TimeScale());
}

void StateHash::AddRandom() {
  Add(Random::DrawCount());
  Add(Random::DrawDigest());
}

void StateHash::AddScenes() {
  SceneManager::ForEachRoot([this](GameObject& root) {
    AddObject(root);
    return true;
  });
}

void StateHash::AddObject(const GameObject& object) {
  Add(std::string_view(object.Name()));
  Add(object.ActiveSelf());
  const Transform& transform = object.transform();
  Add(transform.LocalPosition());
  Add(transform.LocalEulerAngles());
  Add(transform.LocalScale());
  const int children = transform.ChildCount();
  // The count marks where a child list ends: A with children B and C adds counts 2, 0, 0, while A
  // over B over C adds 1, 1, 0, though the names come in the same order.
  Add(children);
  for (int i = 0; i < children; ++i) AddObject(transform.GetChild(i)->gameObject());
}

}  // namespace engine
