#include "async/BlockPool.h"

#include <array>

namespace async::detail {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 64;  // blocks up to 1 KiB; larger ones always use the heap
constexpr int kKeepPerClass = 128;    // a burst beyond this goes back to the heap

struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::array<FreeBlock*, kClasses> heads{};
  std::array<int, kClasses> counts{};
  ~Pools();
};

// Set once this thread's pools are gone (thread exit, static destruction): later frees use the heap.
thread_local bool poolsGone = false;
thread_local Pools pools;

Pools::~Pools() {
  for (FreeBlock*& head : heads) {
    while (head) {
      FreeBlock* next = head->next;
      ::operator delete(head);
      head = next;
    }
  }
  poolsGone = true;
}

// The size class of a block, or kClasses for one the pools do not keep.
std::size_t ClassOf(std::size_t size) {
  const std::size_t index = size == 0 ? 1 : (size + kGranule - 1) / kGranule;
  return index < kClasses ? index : kClasses;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
  const std::size_t index = ClassOf(size);
  if (kPooling && index < kClasses && !poolsGone) {
    if (FreeBlock* block = pools.heads[index]) {
      pools.heads[index] = block->next;
      --pools.counts[index];
      return block;
    }
    return ::operator new(index* kGranule);
  }
  return ::operator new(size);
}

void BlockPool::Deallocate(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t index = ClassOf(size);
  if (kPooling && index < kClasses && !poolsGone && pools.counts[index] < kKeepPerClass) {
    auto* free = static_cast<FreeBlock*>(block);
    free->next = pools.heads[index];
    pools.heads[index] = free;
    ++pools.counts[index];
    return;
  }
  ::operator delete(block);
}

}  // namespace async::detail
