// A 64-bit digest of what a frame left behind, for telling whether two runs of
// the same scene with the same seed went the same way, frame by frame: the
// frame count and clocks, every object's active state and transform in
// hierarchy order, and the random generator's draws. Other modules fold in
// their own state (TweenManager::AddToHash); FrameStateHash puts the usual
// parts together.
//
// Values are hashed by their bits (FNV-1a), so two runs agree only when they
// computed exactly the same numbers. Hashing allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/math/vector3.h"

namespace engine {

class GameObject;

class StateHash {
 public:
  template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
  void Add(T value) {
    AddBytes(&value, sizeof value);
  }
  void Add(Vector3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(std::string_view text) {
    Add(text.size());
    AddBytes(text.data(), text.size());
  }
  void AddBytes(const void* bytes, std::size_t count);

  // Frame count, game time, real time and time scale.
  void AddTime();
  // The random generator's draws: how many and what they were.
  void AddRandom();
  // Every object of the active and the persistent scene, depth first: name,
  // active state, local position, rotation and scale.
  void AddScenes();

  std::uint64_t Value() const { return _value; }

 private:
  void AddObject(const GameObject& object);

  std::uint64_t _value = 14695981039346656037ull;  // the FNV-1a offset basis
};

}  // namespace engine
