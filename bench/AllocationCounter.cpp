/*
 * Replaces the program's global allocation operators so that heap use can be counted and, on
 * request, traced to stderr. The new operators go through two helpers that bump one shared
 * counter, offer the size to the tracer and then take memory from the C heap; Box2D's hook does
 * the same by itself. Frees are not counted, so the total only grows and callers measure a stretch
 * of code by subtracting two readings.
 */
#include "bench/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// Relaxed order is enough, as the total guards no other data.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_tracing{false};
// Set while this thread is tracing, so an allocation made by the backtrace itself is counted but
// does not trace again without end.
thread_local bool t_inTrace = false;

// Writes the caller's stack without allocating (backtrace_symbols_fd prints straight to the file).
void Trace(std::size_t size) {
  if (!g_tracing.load(std::memory_order_relaxed) || t_inTrace) return;
  t_inTrace = true;
  char line[64];
  const char* head = "allocation of ";
  (void)!write(2, head, std::strlen(head));
  int n = 0;
  char digits[24];
  // Digits come out lowest first and are reversed below: 307 is stored as 7, 0, 3. The do-while
  // still prints a 0 for size zero.
  do {
    digits[n++] = static_cast<char>('0' + size % 10);
    size /= 10;
  } while (size && n < 24);
  int k = 0;
  while (n) line[k++] = digits[--n];
  line[k++] = '\n';
  (void)!write(2, line, static_cast<std::size_t>(k));
  void* frames[32];
  const int depth = backtrace(frames, 32);
  backtrace_symbols_fd(frames, depth, 2);
  t_inTrace = false;
}

void* Allocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Trace(size);
  // malloc(0) may return null, which would look like a failure here, so an empty request takes one
  // byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Trace(size);
  std::size_t alignment = static_cast<std::size_t>(align);
  // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become 32. Size zero rounds to
  // zero and takes one full alignment instead.
  std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (void* p = std::aligned_alloc(alignment, rounded ? rounded : alignment)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace bench {
std::uint64_t AllocationCounter::Count() { return g_allocations.load(std::memory_order_relaxed); }

void AllocationCounter::SetTracing(bool on) {
  if (on) {
    // The first backtrace loads the unwinder, which allocates: done here, outside what is traced.
    void* frames[4];
    t_inTrace = true;
    backtrace(frames, 4);
    t_inTrace = false;
  }
  g_tracing.store(on, std::memory_order_relaxed);
}

bool AllocationCounter::TracingRequested() {
  const char* value = std::getenv("GRIMWICK_TRACE_ALLOCATIONS");
  return value && std::strcmp(value, "1") == 0;
}
}  // namespace bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Allocate reports failure by throwing, which must be turned into null before it reaches the
// noexcept boundary and ends the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }

// Plain free suits memory from both malloc and aligned_alloc, so the size and alignment overloads
// can ignore their extra arguments.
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

// Box2D allocates through these two (with malloc, behind operator new's back). Defining them in the
// bench program interposes the shared library's own, so its heap use is counted as well.
#include <box2d/b2_settings.h>

// Unlike operator new, this returns null on failure. A size of zero or less is traced as 0 and
// takes one byte.
void* b2Alloc_Default(int32 size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Trace(size > 0 ? static_cast<std::size_t>(size) : 0);
  return std::malloc(size > 0 ? static_cast<std::size_t>(size) : 1);
}
void b2Free_Default(void* mem) { std::free(mem); }
