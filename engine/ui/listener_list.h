// The callbacks a widget fires: a button's click, a slider's new value, a text
// field's end of editing. Listeners run in the order they were added, on the
// main thread. A listener may add listeners or clear the list while it fires:
// those changes take effect once the firing is over, so every listener of this
// Invoke runs. Firing allocates nothing (a slider fires every frame it is dragged).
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
    if (!listener) return;
    (firing_ > 0 ? added_ : listeners_).push_back(std::move(listener));
  }
  void RemoveAllListeners() {
    added_.clear();
    if (firing_ > 0)
      clearPending_ = true;
    else
      listeners_.clear();
  }
  std::size_t Count() const { return (clearPending_ ? 0 : listeners_.size()) + added_.size(); }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    Firing firing(*this);
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) listeners_[i](args...);
  }

 private:
  // Marks the list as firing; the outermost firing applies what listeners changed meanwhile.
  struct Firing {
    explicit Firing(const ListenerList& list) : list_(list) { ++list_.firing_; }
    ~Firing() {
      if (--list_.firing_ > 0) return;
      if (list_.clearPending_) list_.listeners_.clear();
      list_.clearPending_ = false;
      for (auto& l : list_.added_) list_.listeners_.push_back(std::move(l));
      list_.added_.clear();
    }
    const ListenerList& list_;
  };

  mutable std::vector<Listener> listeners_;
  mutable std::vector<Listener> added_;  // added while firing
  mutable int firing_ = 0;
  mutable bool clearPending_ = false;
};

}  // namespace engine
