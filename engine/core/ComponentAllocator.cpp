#include "engine/core/ComponentAllocator.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kLine = 64;
constexpr std::size_t kClasses = 8;  // 64 .. 512 bytes; larger components use the general heap
constexpr std::size_t kBlockBytes = 64 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

struct FreeSlot {
  FreeSlot* next;
};

// Components are made and destroyed on the main thread; the lock only keeps a stray worker honest.
struct Pools {
  std::mutex lock;
  FreeSlot* free[kClasses] = {};
  char* cursor[kClasses] = {};
  std::size_t left[kClasses] = {};
  std::vector<void*> blocks;  // kept for the life of the process
};

Pools& SharedPools() {
  static Pools* pools = new Pools();  // never destroyed: components may outlive static destruction order
  return *pools;
}

std::size_t ClassOf(std::size_t size) { return (size + kLine - 1) / kLine - 1; }

}  // namespace

void* ComponentAllocator::Allocate(std::size_t size) {
  if (!kPooled || size == 0 || ClassOf(size) >= kClasses) return ::operator new(size);
  const std::size_t c = ClassOf(size);
  const std::size_t slot = (c + 1) * kLine;
  Pools& pools = SharedPools();
  std::lock_guard guard(pools.lock);
  if (FreeSlot* reused = pools.free[c]) {
    pools.free[c] = reused->next;
    return reused;
  }
  if (pools.left[c] < slot) {
    void* block = ::operator new(kBlockBytes, std::align_val_t(kLine));
    pools.blocks.push_back(block);
    pools.cursor[c] = static_cast<char*>(block);
    pools.left[c] = kBlockBytes;
  }
  void* memory = pools.cursor[c];
  pools.cursor[c] += slot;
  pools.left[c] -= slot;
  return memory;
}

void ComponentAllocator::Free(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  if (!kPooled || size == 0 || ClassOf(size) >= kClasses) {
    ::operator delete(memory);
    return;
  }
  const std::size_t c = ClassOf(size);
  Pools& pools = SharedPools();
  std::lock_guard guard(pools.lock);
  auto* slot = static_cast<FreeSlot*>(memory);
  slot->next = pools.free[c];
  pools.free[c] = slot;
}

}  // namespace engine
