#pragma once

#include <cstddef>

namespace engine {

// Where components live. Behaviours are walked every frame in the order they became live; giving each
// one a cache-line-aligned slot in a few large blocks (instead of wherever the general heap puts it
// between its object and its bookkeeping) keeps that walk on adjacent memory. Freed slots are reused
// by the next component of the same size class. Under AddressSanitizer the general heap is used, so
// use-after-free of a component is still caught.
class ComponentAllocator {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* memory, std::size_t size) noexcept;
};

}  // namespace engine
