// Timed routines: C++20 coroutines that run across frames.
//
//   Routine Blink(Image& image) {
//     co_await WaitForSeconds(0.5f);          // game time: frozen while the time scale is 0
//     co_await WaitForSecondsRealtime(0.5f);  // real time: runs while paused
//     co_await NextFrame();
//     co_await WaitUntil([&] { return request->IsDone(); });
//     bool answered = co_await WaitUntil([&] { return request->IsDone(); }, 5.0);  // false: 5 s real time passed
//     co_await OtherRoutine(name);            // runs the child to its end, then goes on
//   }
//   handle = StartRoutine(Blink(image));      // on a Component
//
// A routine resumes in the routine pass of the frame (after LateUpdate), never in
// the frame in which it started waiting. The scheduler owns its frame; a
// RoutineHandle is a checked reference that can stop it.
//
// GCC 12 destroys temporaries with destructors in a co_await operand twice. So in
// `co_await X(...)` pass named variables, not temporaries that own memory (a
// std::string built in place, a lambda capturing a shared_ptr by value). WaitUntil
// refuses, at compile time, a condition that would be destroyed twice: capture by
// reference (the condition is only called while the routine waits).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace engine {

enum class WaitKind : std::uint8_t { NextFrame, GameSeconds, RealSeconds, Condition };

class Routine {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::NextFrame;
    double waitUntil = 0.0;            // game or real time at which the wait ends
    // For WaitKind::Condition: the awaiter's condition, which lives in this frame while it waits.
    const void* conditionObject = nullptr;
    bool (*conditionCall)(const void*) = nullptr;
    double conditionDeadline = 0.0;  // real time at which a timed condition gives up; 0: never
    bool timedOut = false;           // the last timed condition gave up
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
  explicit Routine(Handle handle) : _handle(handle) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  // Hands the frame over (to the scheduler).
  Handle Release() { return std::exchange(_handle, {}); }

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
  ChildAwaiter operator co_await() const& noexcept { return {_handle}; }

 private:
  void Destroy() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

// Records in the promise what the routine waits for: the next frame or a time.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

// Waits until the condition holds; it is asked once per frame from the next frame on.
template <class Condition, bool Expected>
struct ConditionAwaiter {
  Condition condition;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const { Arm(routine, &condition); }
  void await_resume() const noexcept {}

  // Points the routine's wait at a condition that lives in the awaiting frame.
  template <class Callable>
  static void Arm(Routine::Handle routine, const Callable* callable) {
    auto& p = routine.promise();
    WaitAwaiter{WaitKind::Condition}.await_suspend(routine);
    p.conditionObject = callable;
    p.conditionCall = [](const void* c) { return (*static_cast<const Callable*>(c))() == Expected; };
  }
};

// The real time, seconds from now (Time is not visible from this header).
double RealDeadline(double seconds);

// Waits until the condition holds or the real-time limit passes (a request that
// may never answer); co_await gives whether the condition held.
template <class Condition>
struct TimedConditionAwaiter {
  Condition condition;
  double seconds;
  mutable Routine::Handle routine;  // the waiting routine, to read whether it gave up
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const {
    ConditionAwaiter<Condition, true>::Arm(routine, &condition);
    routine.promise().conditionDeadline = RealDeadline(seconds);
    this->routine = routine;
  }
  bool await_resume() const noexcept { return !routine.promise().timedOut; }
};

inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame}; }
inline WaitAwaiter WaitForSeconds(double seconds) { return {WaitKind::GameSeconds, seconds}; }
inline WaitAwaiter WaitForSecondsRealtime(double seconds) { return {WaitKind::RealSeconds, seconds}; }

template <class F>
ConditionAwaiter<std::decay_t<F>, true> WaitUntil(F&& condition) {
  static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                "capture by reference: GCC 12 would destroy this condition twice inside co_await");
  return {std::forward<F>(condition)};
}
template <class F>
TimedConditionAwaiter<std::decay_t<F>> WaitUntil(F&& condition, double timeoutSeconds) {
  static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                "capture by reference: GCC 12 would destroy this condition twice inside co_await");
  return {std::forward<F>(condition), timeoutSeconds};
}
template <class F>
ConditionAwaiter<std::decay_t<F>, false> WaitWhile(F&& condition) {
  static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                "capture by reference: GCC 12 would destroy this condition twice inside co_await");
  return {std::forward<F>(condition)};
}

// A checked reference to a running routine; it reads as stopped once the routine ended.
struct RoutineHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: none
  bool Valid() const { return generation != 0; }
};

}  // namespace engine
