#pragma once

#include <cstdint>

namespace bench {

// Counts every call of the global operator new made by this process (the bench binary replaces the
// global allocation functions once, in AllocationCounter.cpp).
class AllocationCounter {
 public:
  static std::uint64_t Count();
  // While on, every counted allocation writes a backtrace to stderr (symbols need -rdynamic or a
  // symboliser such as addr2line). For finding what allocates in a frame that should not.
  static void SetTracing(bool on);
  // Tracing switched on by the environment variable GRIMWICK_TRACE_ALLOCATIONS=1.
  static bool TracingRequested();
};

}  // namespace bench
