/*
 * Plays real attack and reaction clips on a fighter and watches what their timed events do to its
 * state. A trigger starts a clip, stepping the world carries it past its events, and those raise
 * or clear flags, push the body or call a named handler. The checks therefore depend on how many
 * seconds have passed since the trigger.
 */
#include <gtest/gtest.h>

#include "game/characters/CharacterAnimationEvents.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace {

using Grimwick::EState;
using GrimwickTest::CharacterWorldTest;
using GrimwickTest::Fighter;

// Copies the fighter's state at the moment of the call, because by the time the test looks the
// fighter may have moved on.
struct Receiver : engine::Object {
  int calls = 0;
  EState stateSeen = EState::unknown;
  Grimwick::BehaviorBase::CharacterState* state = nullptr;
  void AfterTakeDamage() {
    ++calls;
    stateSeen = state->state;
  }
};

class CharacterAnimationEventsTest : public CharacterWorldTest {
 protected:
  CharacterAnimationEventsTest() {
    Floor();
    f = Player();
    Steps(5);
    events = f.object->GetComponent<Grimwick::BehaviorBase::CharacterAnimationEvents>();
  }
  Fighter f;
  Grimwick::BehaviorBase::CharacterAnimationEvents* events = nullptr;
};

TEST_F(CharacterAnimationEventsTest, AnAttackOpensItsWindowAndClosesItEvenWhenCutShort) {
  f.animator->SetTrigger(EState::combo_dam_5, false);  // 0.8 s
  EXPECT_FALSE(f.state->attacking);
  // The two readings fall at 0.3 s and 0.7 s of a 0.8 s clip, so the window has to open early and
  // close before the clip ends.
  Seconds(0.3f);
  EXPECT_TRUE(f.state->attacking);
  Seconds(0.4f);
  EXPECT_FALSE(f.state->attacking);
  f.animator->SetTrigger(EState::combo_mele_weapon_4, false);
  Seconds(0.7f);
  ASSERT_TRUE(f.state->attacking);
  f.animator->SetTrigger(EState::hit_1, false);  // hit in the middle of the swing
  // No step runs between the trigger and this check, so leaving the swing must itself close the
  // window.
  EXPECT_FALSE(f.state->attacking);
}

TEST_F(CharacterAnimationEventsTest, AKnockDownRaisesKnockoutAndReportsItsEndBeforeItsTimer) {
  Receiver r;
  r.state = f.state;
  events->SetCallHandler("AfterTakeDamage", engine::Callback::Bind(&r, &Receiver::AfterTakeDamage));
  f.animator->SetTriggerWithCallback(EState::hit_by_combo_da_3, false, 1.167f, engine::Callback());
  Seconds(0.5f);
  EXPECT_TRUE(f.state->knockout);
  EXPECT_EQ(r.calls, 0);
  // By 1.2 s both the call and the 1.167 s timer are due, so the count alone cannot show their
  // order. The state recorded inside the call does.
  Seconds(0.7f);
  EXPECT_EQ(r.calls, 1);
  EXPECT_EQ(r.stateSeen, EState::hit_by_combo_da_3) << "the receiver still sees the reaction it ends";
  EXPECT_TRUE(f.state->knockout) << "only the stand-up clears it";
}

TEST_F(CharacterAnimationEventsTest, ACallNobodyAnswersDoesNothing) {
  Steps(1);  // the damage receiver answers the call once it has started; take it away again
  events->RemoveCallHandler("AfterTakeDamage");
  EXPECT_FALSE(events->HasCallHandler("AfterTakeDamage"));
  f.animator->SetTrigger(EState::hit_vang_2, false);
  Seconds(2);
  EXPECT_TRUE(f.state->knockout);
}

TEST_F(CharacterAnimationEventsTest, PushesActInTheFacingDirection) {
  f.animator->SetTrigger(EState::dap_cao, false);
  Steps(6);
  float right = f.Velocity().x;
  // Without this lower bound, two pushes of zero would pass the mirrored comparison below.
  EXPECT_GT(right, 2.0f);
  Seconds(1.5f);
  // Facing is the sign of the local x scale, so -1 turns the fighter left.
  f.object->transform().SetLocalScale({-1, 1, 1});
  f.animator->SetTrigger(EState::dap_cao, false);
  Steps(6);
  EXPECT_NEAR(f.Velocity().x, -right, 0.2f);
}

}  // namespace
