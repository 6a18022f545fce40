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
    if (firing_ == 0) DropGone();
    const ListenerToken token{NextId()};
    (firing_ > 0 ? added_ : listeners_).push_back({owner, token.id, false, std::move(listener)});
    return token;
  }

  // Whether the token named a listener still in the list.
  bool RemoveListener(ListenerToken token) {
    if (!token.Valid()) return false;
    auto same = [&](const Entry& e) { return e.id == token.id; };
    if (auto it = std::find_if(added_.begin(), added_.end(), same); it != added_.end()) {
      added_.erase(it);
      return true;
    }
    auto it = std::find_if(listeners_.begin(), listeners_.end(), same);
    if (it == listeners_.end() || it->removed) return false;
    if (firing_ > 0)
      it->removed = true;
    else
      listeners_.erase(it);
    return true;
  }

  void RemoveAllListeners() {
    added_.clear();
    if (firing_ > 0)
      for (Entry& e : listeners_) e.removed = true;
    else
      listeners_.clear();
  }

  // Listeners that would run at the next firing.
  std::size_t Count() const {
    auto live = [](const Entry& e) { return !e.removed && !Gone(e.owner); };
    return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(), live) +
                                    std::count_if(added_.begin(), added_.end(), live));
  }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    Firing firing(*this);
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      const Entry& entry = listeners_[i];
      if (Gone(entry.owner)) {
        dropPending_ = true;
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
    if (++lastId_ == 0) lastId_ = 1;
    return lastId_;
  }

  void DropGone() const {
    std::erase_if(listeners_, [](const Entry& e) { return e.removed || Gone(e.owner); });
    dropPending_ = false;
  }

  // Marks the list as firing; the outermost firing applies what listeners changed meanwhile.
  struct Firing {
    explicit Firing(const ListenerList& list) : list_(list) { ++list_.firing_; }
    ~Firing() {
      if (--list_.firing_ > 0) return;
      if (list_.dropPending_ || std::any_of(list_.listeners_.begin(), list_.listeners_.end(),
                                            [](const Entry& e) { return e.removed; }))
        list_.DropGone();
      for (Entry& e : list_.added_) list_.listeners_.push_back(std::move(e));
      list_.added_.clear();
    }
    const ListenerList& list_;
  };

  mutable std::vector<Entry> listeners_;
  mutable std::vector<Entry> added_;  // added while firing
  mutable int firing_ = 0;
  mutable bool dropPending_ = false;  // an owner was found gone while firing
  std::uint32_t lastId_ = 0;
};

}  // namespace engine
