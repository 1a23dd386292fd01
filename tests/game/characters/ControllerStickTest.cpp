/*
 * Checks how the stick controller takes a fighter through jumping and landing, and the timer that
 * ends a jump whose landing was missed. Most tests press jump, step the world until the state's
 * jump flag falls, then look at the state, the idle flag and the jump index. The timer tests set
 * the flag by hand, and one of them calls the timer directly with its own frame length. The last
 * tests cover a derived controller's hooks, the input queue and small operations on body, collider
 * and sorting.
 */
#include <gtest/gtest.h>

#include "engine/animation/SkeletonAnimation.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace {

using Grimwick::EState;
using Grimwick::InputKey;
using GrimwickTest::CharacterWorldTest;
using GrimwickTest::Fighter;

class ControllerStickTest : public CharacterWorldTest {
 protected:
  ControllerStickTest() {
    Floor();
    f = Player();
    Steps(5);
  }
  // Runs until the fighter has jumped and landed, or the time is up; returns the steps taken.
  int UntilLanded(int maxSteps = 200) {
    // Goes by the jump flag and not by height, so without a pending jump it returns 1. A timeout
    // gives -1, which callers catch by asserting a positive result.
    for (int i = 1; i <= maxSteps; ++i) {
      Steps(1);
      if (!f.state->jump) return i;
    }
    return -1;
  }
  Fighter f;
};

TEST_F(ControllerStickTest, LandingPlaysTheLandingThenFreesTheCharacter) {
  ASSERT_TRUE(f.PressJump());
  EXPECT_EQ(f.stick->jumpIndex, 2);
  // More than ten steps rules out a landing reported by the floor contact the fighter still has at
  // take-off.
  ASSERT_GT(UntilLanded(), 10);
  EXPECT_EQ(f.state->state, EState::cham_dat);
  EXPECT_FALSE(f.state->idle) << "nothing starts during the landing";
  EXPECT_EQ(f.stick->jumpIndex, 1);
  // Landing has already reset the index to 1, so it is the missing idle flag that refuses this
  // press.
  EXPECT_FALSE(f.PressJump());
  Seconds(0.1f);
  Steps(2);
  EXPECT_EQ(f.state->state, EState::dung_yen) << "unknown, then the next movement step idles";
  EXPECT_TRUE(f.state->idle);
}

TEST_F(ControllerStickTest, ThreeQuickPressesGiveTwoJumpsAndTheyClearAFloor) {
  ASSERT_TRUE(f.PressJump());
  float peak = 0;
  bool second = false, third = false;
  for (int i = 0; i < 120; ++i) {
    Steps(1);
    // The second press near the top of the first jump, the third straight after.
    if (!second && f.Velocity().y <= 0.5f) second = f.PressJump();
    // Tries again on every third pass, but only while still in the air. Without the jump check, a
    // press accepted after the landing would count as a third jump.
    if (second && !third && f.state->jump && i % 3 == 0) third = f.PressJump();
    peak = std::max(peak, f.Position().y);
  }
  EXPECT_TRUE(second);
  EXPECT_FALSE(third) << "only two jumps before a landing";
  EXPECT_GT(peak, 4.0f) << "two jumps clear a building floor of about 4 units";
  EXPECT_LT(peak, 7.0f);
}

TEST_F(ControllerStickTest, OneJumpDoesNotClearAFloor) {
  ASSERT_TRUE(f.PressJump());
  float peak = 0;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    peak = std::max(peak, f.Position().y);
  }
  // The lower bound guards the test itself: a jump that barely left the ground would also stay
  // under 4.
  EXPECT_GT(peak, 2.0f);
  EXPECT_LT(peak, 4.0f);
}

TEST_F(ControllerStickTest, TouchingAWallInMidAirIsNotALanding) {
  // A wall whose face is at x = 2.5, starting just above the floor.
  Box("Wall", "obstructions", {3, 3.25f}, {1, 5.5f})->GetComponent<engine::BoxCollider2D>()->SetFriction(0);
  // Starts 1.5 units from the wall's face, so the fighter is well off the ground by the time it
  // arrives.
  f.object->transform().SetPosition({1, 0});
  Steps(2);
  ASSERT_TRUE(f.PressJump());
  f.movement->SetDirection({1, 0, 0});
  bool touched = false;
  for (int i = 0; i < 30 && !touched; ++i) {
    Steps(1);
    // At 2.17 the fighter's centre is 0.33 from the face at 2.5, which counts as touching.
    touched = f.Position().x > 2.17f;
  }
  ASSERT_TRUE(touched);
  EXPECT_GT(f.Position().y, 1.0f);
  EXPECT_TRUE(f.state->jump);
  EXPECT_EQ(f.stick->jumpIndex, 2);
}

TEST_F(ControllerStickTest, LandingWhileKnockedOutSkipsTheLandingButEndsTheJump) {
  ASSERT_TRUE(f.PressJump());
  Steps(5);
  f.state->knockout = true;
  // The hit reaction must survive the landing. Only the jump flag and the index are reset, or the
  // fighter would stand up in the middle of a knockout.
  f.state->state = EState::hit_by_combo_da_3;
  ASSERT_GT(UntilLanded(), 0);
  EXPECT_EQ(f.state->state, EState::hit_by_combo_da_3);
  EXPECT_EQ(f.stick->jumpIndex, 1);
}

TEST_F(ControllerStickTest, TheLandingStillEndsAnAirAttackThatFinishedOnTheGround) {
  ASSERT_TRUE(f.PressJump());
  Steps(5);
  // An air attack state left over at touchdown must give way to cham_dat, unlike the knockout
  // case. Otherwise nothing would end the attack and the fighter would stay stuck in it.
  f.state->state = EState::combo_nhay_da_2;  // the attack's own completion saw it end on the ground first
  ASSERT_GT(UntilLanded(), 0);
  EXPECT_EQ(f.state->state, EState::cham_dat);
  Seconds(0.12f);
  EXPECT_NE(f.state->state, EState::cham_dat);
  EXPECT_TRUE(f.state->idle);
}

TEST_F(ControllerStickTest, TheSafetyNetFiresExactlyOnceAfterHalfASecondOnTheGround) {
  // A jump whose landing contact was never reported: the flag is set while standing.
  f.state->jump = true;
  f.stick->jumpIndex = 3;
  std::int64_t triggers = f.graph->triggerCount();
  // The limit is 0.5 s: at 0.46 s the flag still stands, and at 0.56 s it has been cleared.
  Seconds(0.46f);
  EXPECT_TRUE(f.state->jump);
  Seconds(0.1f);
  EXPECT_FALSE(f.state->jump);
  EXPECT_EQ(f.stick->jumpIndex, 1);
  EXPECT_EQ(f.graph->triggerCount(), triggers + 1) << "forced idle, once";
  // Four times the limit passes without another trigger, so the timer does not keep forcing idle
  // on a standing fighter.
  Seconds(2);
  EXPECT_EQ(f.graph->triggerCount(), triggers + 1);
}

TEST_F(ControllerStickTest, TheFrameThatResetsTheSafetyNetAlreadyCountsTowardsIt) {
  // A frame time that adds up exactly: reset to 0.5 and minus 0.125 on the reset frame leaves 0.375,
  // which three grounded frames with the jump pending use up.
  constexpr float kFrame = 0.125f;
  // Called directly with no world step between, so these four calls are the only time that counts.
  // With the jump set, the value goes 0.375, 0.25, 0.125, 0. Such fractions are exact in binary,
  // so rounding cannot shift the firing frame.
  f.stick->FixMove(kFrame);
  EXPECT_FLOAT_EQ(f.stick->delayFixMove, 0.375f);
  f.state->jump = true;
  f.stick->FixMove(kFrame);
  f.stick->FixMove(kFrame);
  EXPECT_TRUE(f.state->jump);
  f.stick->FixMove(kFrame);
  EXPECT_FALSE(f.state->jump) << "fires on the third frame after the reset, not the fourth";
  EXPECT_TRUE(f.stick->fixedMove);
}

TEST_F(ControllerStickTest, TimeInTheAirDoesNotCountTowardsTheSafetyNet) {
  f.state->jump = true;
  f.object->transform().SetPosition({0, 30});
  // Gravity is off and the velocity zero, so the fighter hangs at height 30 for twice the limit.
  // The timer must stay near its full 0.5.
  f.body->SetGravityScale(0);
  f.body->SetVelocity({0, 0});
  Seconds(1);
  EXPECT_TRUE(f.state->jump);
  EXPECT_GT(f.stick->delayFixMove, 0.45f);
}

// The player and enemy controllers steer in UpdateNew and FixedUpdateNew on top of the base's safety net.
class SteeringStick : public Grimwick::Controller::ControllerStick {
 public:
  // The flags name the hooks the derived class wants called. The late update is not among them,
  // yet the base's safety net must go on running.
  SteeringStick() : ControllerStick(kUpdate | kFixedUpdate) {}
  void UpdateNew() override { ++updates; }
  void FixedUpdateNew() override { ++fixedUpdates; }
  int updates = 0;
  int fixedUpdates = 0;
};

TEST_F(ControllerStickTest, ADerivedControllerGetsTheHooksItAsksForAndKeepsTheSafetyNet) {
  engine::GameObject* go = engine::GameObject::Create("Derived");
  // The state is added first so that it is already on the object when the controller arrives.
  go->AddComponent<Grimwick::BehaviorBase::CharacterState>();
  auto* stick = go->AddComponent<SteeringStick>();
  Steps(3);
  EXPECT_EQ(stick->updates, 3);
  EXPECT_EQ(stick->fixedUpdates, 3);
  EXPECT_GT(stick->delayFixMove, 0) << "the late update still runs the safety net";
}

TEST_F(ControllerStickTest, QueueAndSmallOperations) {
  EXPECT_EQ(f.stick->PeekInputKey(), InputKey::Unknown) << "an empty queue reads as Unknown";
  f.stick->inputKeys.push_back(InputKey::Kick);
  f.stick->inputKeys.push_back(InputKey::Bunch);
  EXPECT_EQ(f.stick->PeekInputKey(), InputKey::Kick);
  // Cancelling a combo also throws away the keys waiting behind it, so none of them starts a new
  // move.
  f.stick->CancleCombo();
  EXPECT_TRUE(f.stick->inputKeys.empty());

  f.body->SetVelocity({2, -4});
  // Only the vertical part is cleared; sideways speed is kept.
  f.stick->StopFall();
  EXPECT_FLOAT_EQ(f.Velocity().x, 2);
  EXPECT_FLOAT_EQ(f.Velocity().y, 0);

  // One call sets the lock-out time, switches the main collider and changes the body type. The
  // second call shows that the collider comes back on.
  f.stick->ConfigPlayer(999, false, engine::RigidbodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(f.state->delayDuration, 999);
  EXPECT_FALSE(f.stick->mainCollider->IsEnabled());
  EXPECT_EQ(f.body->bodyType(), engine::RigidbodyType2D::Kinematic);
  f.stick->ConfigPlayer(1, true, engine::RigidbodyType2D::Dynamic);
  EXPECT_TRUE(f.stick->mainCollider->IsEnabled());

  f.stick->SetSortingLayer("door", 3);
  auto* figure = f.object->GetComponentInChildren<engine::SkeletonAnimation>();
  EXPECT_EQ(figure->SortingLayerName(), "door");
  EXPECT_EQ(figure->SortingOrder(), 3);
  // The argument is the new value of active, so passing false is what locks the character.
  f.stick->Lock(false);
  EXPECT_FALSE(f.state->active);
  EXPECT_FALSE(f.state->CanRun());
}

}  // namespace
