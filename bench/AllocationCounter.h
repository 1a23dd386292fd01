#pragma once

#include <cstdint>

namespace bench {

// Counts every call of the global operator new made by this process (the bench binary replaces the
// global allocation functions once, in AllocationCounter.cpp).
class AllocationCounter {
 public:
  static std::uint64_t Count();
};

}  // namespace bench
