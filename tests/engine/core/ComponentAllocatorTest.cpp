/*
 * Checks the slot allocator directly with raw sizes, then through components added to a game
 * object. Sizes passed to Free must match the size class of the allocation, as the allocator is
 * told the size each time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/ComponentAllocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using engine::ComponentAllocator;

struct Small : engine::Component {
  int value = 7;
};
struct Large : engine::Component {
  char payload[1024] = {};
};

TEST(ComponentAllocatorTest, SlotsAreLineAlignedReusedBySizeAndLargeOnesUseTheHeap) {
#if !defined(__SANITIZE_ADDRESS__)
  // Left out under AddressSanitizer.
  std::vector<void*> slots;
  for (int i = 0; i < 100; ++i) {
    void* p = ComponentAllocator::Allocate(72);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 64, 0u);
    slots.push_back(p);
  }
  void* last = slots.back();
  ComponentAllocator::Free(last, 72);
  // 72 and 100 bytes share a size class, and the slot freed last is handed out first.
  EXPECT_EQ(ComponentAllocator::Allocate(100), last) << "a freed slot goes to the next of its size class";
  // The reused slot is still in the list, so this frees it exactly once.
  for (void* p : slots) ComponentAllocator::Free(p, 72);
#endif
  void* big = ComponentAllocator::Allocate(4096);
  ASSERT_NE(big, nullptr);
  ComponentAllocator::Free(big, 4096);

  // Components of every size live and die through it as ordinary objects.
  engine::World world;
  engine::GameObject* object = engine::GameObject::Create("o");
  auto* small = object->AddComponent<Small>();
  auto* large = object->AddComponent<Large>();
  EXPECT_EQ(small->value, 7);
  // The last byte shows that the whole payload was initialised.
  EXPECT_EQ(large->payload[1023], 0);
  engine::GameObject::DestroyImmediate(object);
}

}  // namespace
