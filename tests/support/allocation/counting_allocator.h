// Counts the heap allocations made through operator new on the thread that
// arms it. This test program replaces the global operator new / delete (see
// counting_allocator.cpp) with versions that go to malloc / free and, while
// armed, count every call and keep the call stacks of the first few, so that a
// failing test can say where a frame allocated.
#pragma once

#include <cstddef>
#include <string>

namespace alloc_test {

class CountingAllocator {
 public:
  // Starts counting on the calling thread (other threads are not counted: the
  // frame runs on one thread, and SDL's audio thread is not the game's).
  static void Arm();
  // Stops counting; returns the allocations made since Arm.
  static std::size_t Disarm();
  // The call stacks of the first allocations of the last armed stretch, one
  // "binary(+offset)" line per frame (feed them to addr2line -Cfpie).
  static std::string Report();
};

// Counts while it lives.
class AllocationScope {
 public:
  AllocationScope() { CountingAllocator::Arm(); }
  ~AllocationScope() {
    if (_armed) CountingAllocator::Disarm();
  }
  AllocationScope(const AllocationScope&) = delete;
  AllocationScope& operator=(const AllocationScope&) = delete;
  std::size_t Stop() {
    _armed = false;
    return CountingAllocator::Disarm();
  }

 private:
  bool _armed = true;
};

}  // namespace alloc_test
