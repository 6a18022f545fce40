/* A malloc-counting shim to preload into a program (LD_PRELOAD): counts every
 * malloc, calloc, realloc and aligned allocation of the whole process (SDL and
 * the C library included, not only C++ new) and hands the calls on to the C
 * library. A program that finds chroma_malloc_count (dlsym) reads the count;
 * without the shim it is simply not there. chroma_thread_malloc_count is the
 * count of the calling thread alone (the main thread's, say, beside the rest).
 *
 *   LD_PRELOAD=build/release/tests/libchroma_malloc_count.so build/release/bench/bench_draw_frame
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdatomic.h>
#include <stddef.h>
#include <string.h>

static atomic_ullong allocations;
static __thread unsigned long long threadAllocations __attribute__((tls_model("initial-exec")));

static void Count(void) {
  atomic_fetch_add(&allocations, 1);
  ++threadAllocations;
}

static void* (*real_malloc)(size_t);
static void* (*real_calloc)(size_t, size_t);
static void* (*real_realloc)(void*, size_t);
static void (*real_free)(void*);
static int (*real_posix_memalign)(void**, size_t, size_t);
static void* (*real_aligned_alloc)(size_t, size_t);
static void* (*real_memalign)(size_t, size_t);

/* dlsym may itself ask for memory before the real functions are known: it gets
 * it from here, and such blocks are never handed to the real free. */
static char bootstrap[4096];
static size_t bootstrapUsed;
static int resolving;

static void* Bootstrap(size_t size) {
  size = (size + 15) & ~(size_t)15;
  if (bootstrapUsed + size > sizeof bootstrap) return NULL;
  void* block = bootstrap + bootstrapUsed;
  bootstrapUsed += size;
  return block;
}

static int FromBootstrap(const void* p) {
  return (const char*)p >= bootstrap && (const char*)p < bootstrap + sizeof bootstrap;
}

static void Resolve(void) {
  if (real_malloc || resolving) return;
  resolving = 1;
  real_calloc = (void* (*)(size_t, size_t))dlsym(RTLD_NEXT, "calloc");
  real_realloc = (void* (*)(void*, size_t))dlsym(RTLD_NEXT, "realloc");
  real_free = (void (*)(void*))dlsym(RTLD_NEXT, "free");
  real_posix_memalign = (int (*)(void**, size_t, size_t))dlsym(RTLD_NEXT, "posix_memalign");
  real_aligned_alloc = (void* (*)(size_t, size_t))dlsym(RTLD_NEXT, "aligned_alloc");
  real_memalign = (void* (*)(size_t, size_t))dlsym(RTLD_NEXT, "memalign");
  real_malloc = (void* (*)(size_t))dlsym(RTLD_NEXT, "malloc");
  resolving = 0;
}

unsigned long long chroma_malloc_count(void) { return atomic_load(&allocations); }
unsigned long long chroma_thread_malloc_count(void) { return threadAllocations; }

void* malloc(size_t size) {
  Resolve();
  if (!real_malloc) return Bootstrap(size);
  Count();
  return real_malloc(size);
}

void* calloc(size_t count, size_t size) {
  Resolve();
  if (!real_calloc) {
    void* block = Bootstrap(count * size);
    if (block) memset(block, 0, count * size);
    return block;
  }
  Count();
  return real_calloc(count, size);
}

void* realloc(void* p, size_t size) {
  Resolve();
  Count();
  if (FromBootstrap(p)) {
    void* block = real_malloc(size);
    if (block) memcpy(block, p, size);
    return block;
  }
  return real_realloc(p, size);
}

void free(void* p) {
  if (!p || FromBootstrap(p)) return;
  Resolve();
  real_free(p);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
  Resolve();
  Count();
  return real_posix_memalign(out, alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  Resolve();
  Count();
  return real_aligned_alloc(alignment, size);
}

void* memalign(size_t alignment, size_t size) {
  Resolve();
  Count();
  return real_memalign(alignment, size);
}
