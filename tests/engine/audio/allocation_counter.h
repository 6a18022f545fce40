// Counts C++ heap allocations (operator new) made on the calling thread
// between Start() and Stop(), to show that a piece of code makes none.
// OpenAL's mixing is C and does not come through here.
#pragma once

namespace audiotest {

class AllocationCounter {
 public:
  static void Start();
  // Allocations since Start() on this thread.
  static long Stop();
};

}  // namespace audiotest
