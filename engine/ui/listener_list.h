// The callbacks a widget fires: a button's click, a slider's new value, a text
// field's end of editing. Each listener belongs to an owner, the object that
// listens (usually the component whose lambda it is): once the owner is
// destroyed the listener is skipped and dropped, never called, so a lambda
// capturing a screen that is gone cannot run. A listener can also be removed
// on its own through the token AddListener gave.
//
// Listeners run in the order they were added, on the main thread. A listener
// may add or remove listeners or clear the list while it fires: those changes
// take effect once the firing is over, so every live listener of this Invoke
// runs. Firing allocates nothing (a slider fires every frame it is dragged).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/listener_token.h"

namespace engine {

template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  // An owner that is already gone, or an empty listener, adds nothing and
  // gives an invalid token.
  ListenerToken AddListener(Handle<Object> owner, Listener listener) {
    if (!listener || Gone(owner)) return {};
    if (_firing == 0) DropGone();
    const ListenerToken token{NextId()};
    (_firing > 0 ? _added : _listeners).push_back({owner, token.id, false, std::move(listener)});
    return token;
  }

  // Whether the token named a listener still in the list.
  bool RemoveListener(ListenerToken token) {
    if (!token.Valid()) return false;
    auto same = [&](const Entry& e) { return e.id == token.id; };
    if (auto it = std::find_if(_added.begin(), _added.end(), same); it != _added.end()) {
      _added.erase(it);
      return true;
    }
    auto it = std::find_if(_listeners.begin(), _listeners.end(), same);
    if (it == _listeners.end() || it->removed) return false;
    if (_firing > 0)
      it->removed = true;
    else
      _listeners.erase(it);
    return true;
  }

  void RemoveAllListeners() {
    _added.clear();
    if (_firing > 0)
      for (Entry& e : _listeners) e.removed = true;
    else
      _listeners.clear();
  }

  // Listeners that would run at the next firing.
  std::size_t Count() const {
    auto live = [](const Entry& e) { return !e.removed && !Gone(e.owner); };
    return static_cast<std::size_t>(std::count_if(_listeners.begin(), _listeners.end(), live) +
                                    std::count_if(_added.begin(), _added.end(), live));
  }

  void Invoke(Args... args) const {
    if (_listeners.empty()) return;
    Firing firing(*this);
    const std::size_t count = _listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
      const Entry& entry = _listeners[i];
      if (Gone(entry.owner)) {
        _dropPending = true;
        continue;
      }
      entry.listener(args...);
    }
  }

 private:
  struct Entry {
    Handle<Object> owner;
    std::uint32_t id;
    bool removed;  // removed while firing: dropped when the firing ends
    Listener listener;
  };

  static bool Gone(const Handle<Object>& owner) {
    const Object* object = owner.Get();
    return object == nullptr || object->IsBeingDestroyed();
  }

  std::uint32_t NextId() {
    if (++_lastId == 0) _lastId = 1;
    return _lastId;
  }

  void DropGone() const {
    std::erase_if(_listeners, [](const Entry& e) { return e.removed || Gone(e.owner); });
    _dropPending = false;
  }

  // Marks the list as firing; the outermost firing applies what listeners changed meanwhile.
  struct Firing {
    explicit Firing(const ListenerList& list) : _list(list) { ++_list._firing; }
    ~Firing() {
      if (--_list._firing > 0) return;
      if (_list._dropPending || std::any_of(_list._listeners.begin(), _list._listeners.end(),
                                            [](const Entry& e) { return e.removed; }))
        _list.DropGone();
      for (Entry& e : _list._added) _list._listeners.push_back(std::move(e));
      _list._added.clear();
    }
    const ListenerList& _list;
  };

  mutable std::vector<Entry> _listeners;
  mutable std::vector<Entry> _added;  // added while firing
  mutable int _firing = 0;
  mutable bool _dropPending = false;  // an owner was found gone while firing
  std::uint32_t _lastId = 0;
};

}  // namespace engine
