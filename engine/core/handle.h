// A checked reference to a game object or a component, for keeping in fields.
//
// Get() returns nullptr once the object has been freed (at the end of the frame
// in which it was destroyed); it never dangles. Copying is cheap (two integers).
// -> and * are for a handle known to be alive: in a debug build, using them on a
// dead one stops the program with a message naming the type, instead of
// handing back a null pointer to crash on somewhere later.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

// T may be an incomplete type where a handle is only declared (a field in a header).
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object) {  // NOLINT(google-explicit-constructor)
    if (object) {
      _slot = object->InstanceId();
      _generation = object->Generation();
    }
  }
  Handle(T& object) : Handle(&object) {}  // NOLINT(google-explicit-constructor)
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}  // NOLINT(google-explicit-constructor)

  T* Get() const {
    static_assert(std::is_base_of_v<Object, T>, "handles point at engine objects");
    if (_generation == 0) return nullptr;
    return static_cast<T*>(ObjectRegistry::Resolve(_slot, _generation));
  }
  bool Alive() const { return Get() != nullptr; }
  explicit operator bool() const { return Alive(); }
  // Use only after checking; a dead handle here is a programming error.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  void Reset() { _slot = 0; _generation = 0; }

  bool operator==(const Handle& o) const { return _slot == o._slot && _generation == o._generation; }

 private:
  T* Checked() const {
    T* object = Get();
#ifndef NDEBUG
    if (object == nullptr) ObjectRegistry::StopOnDeadHandle(__PRETTY_FUNCTION__, _slot, _generation);
#endif
    return object;
  }

  std::uint32_t _slot = 0;
  std::uint32_t _generation = 0;  // 0 means "points at nothing"
};

}  // namespace engine
