// Sends one UI event to the components of an object that implement its handler
// interface (see event_handlers.h), and finds the nearest object that has one.
//
// Only active, enabled components that are not being destroyed take events. Every
// implementing component of the object is called, in component order (a scroll
// list and a paging helper on one object both see the drag). An exception thrown
// by a handler is reported to the engine log and does not stop the others.
// Events go out every frame (a drag), so sending one allocates nothing unless an
// object carries more than a few handlers of one kind.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

class ExecuteEvents {
 public:
  template <class Handler>
  static bool HasHandler(const GameObject& object) {
    for (const auto& component : object.Components())
      if (auto* handler = dynamic_cast<Handler*>(component.get()); handler && Accepts(handler)) return true;
    return false;
  }

  // The nearest object at or above `object` (the object itself first) with a
  // handler of this kind, or nullptr.
  template <class Handler>
  static GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* go = object; go; go = ParentOf(*go))
      if (go->ActiveInHierarchy() && !go->IsBeingDestroyed() && HasHandler<Handler>(*go)) return go;
    return nullptr;
  }

  // Calls `call(handler)` for each handler on the object; true if any was called.
  // `eventName` names the event in the log when a handler throws.
  template <class Handler, class Call>
  static bool Execute(GameObject* object, const char* eventName, Call&& call) {
    if (!object || object->IsBeingDestroyed()) return false;
    Snapshot<Handler> handlers(*object);
    bool any = false;
    for (std::size_t i = 0; i < handlers.Count(); ++i) {
      Handler* handler = handlers[i];
      if (!Accepts(handler)) continue;
      any = true;
      try {
        call(*handler);
      } catch (const std::exception& e) {
        Report(handler, eventName, e.what());
      } catch (...) {
        Report(handler, eventName, "unknown exception");
      }
    }
    return any;
  }

  // GetEventHandler, then Execute there; returns the object that took the event.
  template <class Handler, class Call>
  static GameObject* ExecuteHierarchy(GameObject* object, const char* eventName, Call&& call) {
    GameObject* target = GetEventHandler<Handler>(object);
    if (target) Execute<Handler>(target, eventName, call);
    return target;
  }

 private:
  // The handlers on an object when the event starts: a handler may add or remove
  // components, and the object's own list must not be walked while it changes.
  // The first few are kept in place, the rest (rare) on the heap.
  template <class Handler>
  class Snapshot {
   public:
    explicit Snapshot(const GameObject& object) {
      for (const auto& component : object.Components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (!handler) continue;
        if (_count < _inPlace.size())
          _inPlace[_count] = handler;
        else
          _overflow.push_back(handler);
        ++_count;
      }
    }
    std::size_t Count() const { return _count; }
    Handler* operator[](std::size_t i) const { return i < _inPlace.size() ? _inPlace[i] : _overflow[i - _inPlace.size()]; }

   private:
    std::array<Handler*, 8> _inPlace{};
    std::vector<Handler*> _overflow;
    std::size_t _count = 0;
  };

  template <class Handler>
  static bool Accepts(Handler* handler) {
    auto* component = dynamic_cast<Component*>(handler);
    return component && component->IsActiveAndEnabled();
  }
  template <class Handler>
  static void Report(Handler* handler, const char* eventName, const char* what) {
    auto* component = dynamic_cast<Component*>(handler);
    std::string where = (component ? component->TypeName() : std::string("?")) + "." + eventName;
    Log::Exception(what, where);
  }
  static GameObject* ParentOf(const GameObject& object);
};

}  // namespace engine
