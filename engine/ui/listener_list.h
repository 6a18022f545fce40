// The callbacks a widget fires: a button's click, a slider's new value, a text
// field's end of editing. Listeners run in the order they were added, on the
// main thread. A listener may add listeners or clear the list while it fires:
// the firing walks a copy, so those changes take effect from the next Invoke.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t Count() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    std::vector<Listener> firing = listeners_;
    for (const Listener& listener : firing) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
