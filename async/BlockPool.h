#pragma once

#include <cstddef>
#include <new>

namespace async::detail {

// Recycled memory for what every asynchronous call makes and drops again: coroutine frames and the
// states tasks share. Blocks go back to a free list of their size on the thread that frees them and are
// handed out again, so a steady flow of calls stops reaching the heap once warm. Under the address and
// thread sanitizers every block comes from the heap, so they still see each use after free.
class BlockPool {
 public:
  static void* Allocate(std::size_t size);
  static void Deallocate(void* block, std::size_t size) noexcept;
};

// For std::allocate_shared: the shared state and its count in one recycled block.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT: rebinding, as allocators do
  T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) noexcept { BlockPool::Deallocate(block, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace async::detail
