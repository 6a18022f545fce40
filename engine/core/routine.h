// Timed routines: C++20 coroutines that run across frames.
//
//   Routine Blink(Image& image) {
//     co_await WaitForSeconds(0.5f);          // game time: frozen while the time scale is 0
//     co_await WaitForSecondsRealtime(0.5f);  // real time: runs while paused
//     co_await NextFrame();
//     co_await WaitUntil([&] { return request->IsDone(); });
//     co_await OtherRoutine();                // runs the child to its end, then goes on
//   }
//   handle = StartRoutine(Blink(image));      // on a Component
//
// A routine resumes in the routine pass of the frame (after LateUpdate), never in
// the frame in which it started waiting. The scheduler owns its frame; a
// RoutineHandle is a checked reference that can stop it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : std::uint8_t { NextFrame, GameSeconds, RealSeconds, Condition };

class Routine {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::NextFrame;
    double waitUntil = 0.0;            // game or real time at which the wait ends
    std::function<bool()> condition;  // for WaitKind::Condition
    std::uint64_t suspendedInFrame = 0;
    std::coroutine_handle<promise_type> child;   // a nested routine being awaited
    std::coroutine_handle<promise_type> parent;  // who awaits this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  // Hands the frame over (to the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine inside another runs the child now, up to its first wait; the
  // parent goes on once the child has finished.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  ChildAwaiter operator co_await() const& noexcept { return {handle_}; }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Base of the wait awaiters: records what the routine waits for in its promise.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> condition;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine);
  void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame}; }
inline WaitAwaiter WaitForSeconds(double seconds) { return {WaitKind::GameSeconds, seconds}; }
inline WaitAwaiter WaitForSecondsRealtime(double seconds) { return {WaitKind::RealSeconds, seconds}; }
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {WaitKind::Condition, 0.0, std::move(condition)};
}
inline WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return {WaitKind::Condition, 0.0, [c = std::move(condition)] { return !c(); }};
}

// A checked reference to a running routine; it reads as stopped once the routine ended.
struct RoutineHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: none
  bool Valid() const { return generation != 0; }
};

}  // namespace engine
