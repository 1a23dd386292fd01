/*
 * Checks that one switch on the base component stops and restarts the update, fixed-update and
 * late-update hooks together, by counting the calls per frame.
 */
#include "game/core/MyMonoBehavior.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/game/core/CoreTestSupport.h"

namespace {

class CountingComponent : public Grimwick::MyMonoBehavior {
 public:
  void UpdateNew() override { ++updates; }
  void FixedUpdateNew() override { ++fixedUpdates; }
  void LateUpdateNew() override { ++lateUpdates; }
  int updates = 0, fixedUpdates = 0, lateUpdates = 0;
};

using MyMonoBehaviorTest = coretest::CoreTest;

TEST_F(MyMonoBehaviorTest, UpdateActiveGatesAllThreeFrameHooks) {
  auto* c = engine::GameObject::Create("c")->AddComponent<CountingComponent>();
  world.Frame(0.02);
  EXPECT_EQ(c->updates, 1);
  EXPECT_EQ(c->fixedUpdates, 1);
  EXPECT_EQ(c->lateUpdates, 1);

  c->updateActive = false;
  // Five frames pass while switched off and the sum stays at 3. The later counts of 2 show that
  // missed frames are not made up.
  Frames(5, 0.02);
  EXPECT_EQ(c->updates + c->fixedUpdates + c->lateUpdates, 3);

  c->updateActive = true;
  world.Frame(0.02);
  EXPECT_EQ(c->updates, 2);
  EXPECT_EQ(c->fixedUpdates, 2);
  EXPECT_EQ(c->lateUpdates, 2);
}

}  // namespace
