// The test program's replacement of the global operator new and delete: plain
// malloc and free, plus a per-thread count while counting is on. Kept alone in
// this file so that no caller is compiled together with it.
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool counting = false;
thread_local long count = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++count;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace audiotest {

void AllocationCounter::Start() {
  count = 0;
  counting = true;
}

long AllocationCounter::Stop() {
  counting = false;
  return count;
}

}  // namespace audiotest
