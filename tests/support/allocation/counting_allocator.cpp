// The global operator new / delete of this test program: malloc and free, with
// a count (and the first call stacks) of what the armed thread allocates.
//
// Under AddressSanitizer this still works: the sanitizer intercepts malloc and
// free, so the memory stays checked; only its new/delete pairing check is lost.
#include "tests/support/allocation/counting_allocator.h"

#include <execinfo.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace alloc_test {

namespace {

// Allocations past the eighth are still counted, but their stacks are not kept.
constexpr std::size_t kKeptStacks = 8;
constexpr int kStackDepth = 28;

struct Stack {
  std::array<void*, kStackDepth> frames{};
  int depth = 0;
};

// Per thread, so allocations on other threads pass through Note uncounted. Disarm clears the flag
// of its caller only, so it has to run on the thread that called Arm.
thread_local bool armed = false;
thread_local bool inHook = false;  // backtrace itself must not be counted
std::atomic<std::size_t> counted{0};
// Fixed storage: a growing container would call operator new from inside the hook.
std::array<Stack, kKeptStacks> stacks;

// Runs before the memory is requested, so a failed allocation counts too. fetch_add returns the
// old count: the first allocation fills slot 0, while the ninth gets index 8 and only raises the
// count.
void Note() {
  if (!armed || inHook) return;
  inHook = true;
  std::size_t index = counted.fetch_add(1, std::memory_order_relaxed);
  if (index < kKeptStacks) stacks[index].depth = backtrace(stacks[index].frames.data(), kStackDepth);
  inHook = false;
}

void* Allocate(std::size_t size) {
  Note();
  // malloc(0) may return null, which AllocateOrThrow would take for a failure, so an empty request
  // asks for one byte.
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Note();
  auto align = static_cast<std::size_t>(alignment);
  // For 100 bytes aligned to 64, 163 / 64 * 64 gives 128. Size 0 rounds to 0, and the next line
  // then asks for one full alignment unit.
  std::size_t rounded = (size + align - 1) / align * align;  // aligned_alloc wants a multiple
  return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
  if (void* p = AllocateAligned(size, alignment)) return p;
  throw std::bad_alloc();
}

}  // namespace

void CountingAllocator::Arm() {
  // backtrace loads its unwinder (and allocates) on first use: do that now.
  static const bool warmed = [] {
    void* frame[1];
    backtrace(frame, 1);
    return true;
  }();
  (void)warmed;
  // The counter and stacks are cleared before the flag goes up, so nothing of the new stretch is
  // lost. Old frame pointers may stay, as Report reads only up to depth.
  counted.store(0);
  for (Stack& stack : stacks) stack.depth = 0;
  armed = true;
}

// Leaves the count and stacks in place for Report, which builds strings and would add to the count
// if it ran while still armed.
std::size_t CountingAllocator::Disarm() {
  armed = false;
  return counted.load();
}

std::string CountingAllocator::Report() {
  std::string text;
  // With 12 counted, 8 stacks are printed; with 3, only 3.
  std::size_t kept = std::min(counted.load(), kKeptStacks);
  for (std::size_t i = 0; i < kept; ++i) {
    text += "allocation " + std::to_string(i + 1) + ":\n";
    const Stack& stack = stacks[i];
    // backtrace_symbols returns the pointers and their text in one malloc block, so a single free
    // releases it all. On failure it returns null, and the loop then prints no frames.
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(stack.frames.data(), stack.depth), &std::free);
    for (int f = 0; f < stack.depth && names; ++f) text += std::string("  ") + names.get()[f] + "\n";
  }
  return text;
}

}  // namespace alloc_test

void* operator new(std::size_t size) { return alloc_test::AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return alloc_test::AllocateOrThrow(size); }
// The nothrow forms skip the throwing wrapper and hand a null back to the caller.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return alloc_test::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return alloc_test::Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return alloc_test::AllocateAlignedOrThrow(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return alloc_test::AllocateAlignedOrThrow(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return alloc_test::AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return alloc_test::AllocateAligned(size, a);
}

// Every form of delete can use free, since both malloc and aligned_alloc memory is released that
// way; size and alignment are not needed.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
