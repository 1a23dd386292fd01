/*
 * Checks the fixed-size key queue at its edges: taking from an empty queue, filling it across the
 * end of its storage, pushing when full and reuse after a clear.
 */
#include <gtest/gtest.h>

#include "game/characters/InputKeyQueue.h"

namespace {

using Grimwick::InputKey;
using Grimwick::Controller::InputKeyQueue;

TEST(InputKeyQueueTest, KeepsOrderAcrossTheWrapAndDropsTheOldestWhenFull) {
  InputKeyQueue q;
  q.pop_front();  // nothing to take
  EXPECT_EQ(q.front(), InputKey::Unknown);
  // Walk the head round the storage so later pushes wrap.
  for (std::size_t i = 0; i < InputKeyQueue::kCapacity - 3; ++i) {
    q.push_back(InputKey::Jump);
    q.pop_front();
  }
  q.push_back(InputKey::Kick);
  q.push_back(InputKey::Bunch);
  // Starts at 2 because two keys are already in, which fills the queue exactly. Only three slots
  // were left before the end of the storage, so these pushes wrap.
  for (std::size_t i = 2; i < InputKeyQueue::kCapacity; ++i) q.push_back(InputKey::Jump);
  ASSERT_EQ(q.size(), InputKeyQueue::kCapacity);
  EXPECT_EQ(q.front(), InputKey::Kick);
  // A full queue drops its front key instead of refusing the new one, so the size stays the same
  // and Bunch moves to the front.
  q.push_back(InputKey::MeleWeaponAttack);
  EXPECT_EQ(q.size(), InputKeyQueue::kCapacity);
  EXPECT_EQ(q.front(), InputKey::Bunch) << "the oldest key made room";
  EXPECT_EQ(q.back(), InputKey::MeleWeaponAttack);
  q.clear();
  EXPECT_TRUE(q.empty());
  q.push_back(InputKey::Kick);
  EXPECT_EQ(q.front(), InputKey::Kick);
}

}  // namespace
