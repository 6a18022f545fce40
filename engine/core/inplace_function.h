// A callable kept inside the object itself, never on the heap: for callbacks that
// are made while a song plays (tween getters and setters, completion callbacks).
// A callable larger than the capacity does not compile; capture less (a handle
// and a value, not a whole object).
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class InplaceFunction;

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() noexcept = default;
  InplaceFunction(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)

  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InplaceFunction> &&
                                              std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
  InplaceFunction(F&& f) {  // NOLINT(google-explicit-constructor)
    using Stored = std::decay_t<F>;
    static_assert(sizeof(Stored) <= Capacity, "callable too large to keep in place: capture less");
    static_assert(alignof(Stored) <= alignof(std::max_align_t), "callable over-aligned");
    if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored> ||
                  std::is_same_v<Stored, std::function<R(Args...)>>) {
      if (!f) return;  // an empty pointer or std::function stays empty
    }
    ::new (static_cast<void*>(_storage)) Stored(std::forward<F>(f));
    _ops = &OpsFor<Stored>::table;
  }

  InplaceFunction(const InplaceFunction& other) {
    if (other._ops) other._ops->copy(_storage, other._storage);
    _ops = other._ops;
  }
  InplaceFunction(InplaceFunction&& other) noexcept : _ops(std::exchange(other._ops, nullptr)) {
    if (_ops) _ops->move(_storage, other._storage);
  }
  InplaceFunction& operator=(const InplaceFunction& other) {
    if (this != &other) {
      Reset();
      if (other._ops) other._ops->copy(_storage, other._storage);
      _ops = other._ops;  // only once the copy stands
    }
    return *this;
  }
  InplaceFunction& operator=(InplaceFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      _ops = std::exchange(other._ops, nullptr);
      if (_ops) _ops->move(_storage, other._storage);
    }
    return *this;
  }
  InplaceFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  ~InplaceFunction() { Reset(); }

  explicit operator bool() const noexcept { return _ops != nullptr; }

  // Calling an empty function throws std::bad_function_call, as std::function does.
  R operator()(Args... args) const {
    if (!_ops) throw std::bad_function_call();
    return _ops->call(_storage, std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*call)(void*, Args&&...);
    void (*copy)(void*, const void*);
    void (*move)(void*, void*);
    void (*destroy)(void*);
  };

  template <class F>
  struct OpsFor {
    static R Call(void* f, Args&&... args) { return std::invoke(*static_cast<F*>(f), std::forward<Args>(args)...); }
    static void Copy(void* to, const void* from) { ::new (to) F(*static_cast<const F*>(from)); }
    static void Move(void* to, void* from) {
      ::new (to) F(std::move(*static_cast<F*>(from)));
      static_cast<F*>(from)->~F();
    }
    static void Destroy(void* f) { static_cast<F*>(f)->~F(); }
    static constexpr Ops table{&Call, &Copy, &Move, &Destroy};
  };

  void Reset() noexcept {
    if (_ops) _ops->destroy(_storage);
    _ops = nullptr;
  }

  alignas(std::max_align_t) mutable unsigned char _storage[Capacity];
  const Ops* _ops = nullptr;
};

}  // namespace engine
