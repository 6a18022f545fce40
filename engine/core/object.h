// The base of everything a handle can point at: game objects and components.
//
// Every Object holds a slot in the registry with a generation number. When the
// object is freed its slot's generation moves on, so any Handle taken earlier
// resolves to nothing instead of dangling.
#pragma once

#include <cstdint>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique among live objects; reused after the object is freed (with a new generation).
  std::uint32_t InstanceId() const { return _slot; }
  std::uint32_t Generation() const { return _generation; }

  // Destroy was called on it (or its object, or an ancestor) this frame: it is
  // still there until the end of the frame, but nothing should call into it.
  virtual bool IsBeingDestroyed() const { return false; }

 private:
  std::uint32_t _slot;
  std::uint32_t _generation;
};

// The slot table behind handles. Main thread only.
class ObjectRegistry {
 public:
  static Object* Resolve(std::uint32_t slot, std::uint32_t generation);
  static std::uint32_t LiveCount();
  // Prints which handle was used dead (its type from `where`, its slot and
  // generation) to standard error and aborts. Debug builds only call it.
  [[noreturn]] static void StopOnDeadHandle(const char* where, std::uint32_t slot, std::uint32_t generation);

 private:
  friend class Object;
  static void Register(Object* object, std::uint32_t& slot, std::uint32_t& generation);
  static void Unregister(std::uint32_t slot);
};

}  // namespace engine
