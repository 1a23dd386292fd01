/*
 * Presses the player's buttons through the controller's handlers and checks which move each press
 * turns into. The answer depends on the shared character state (running, airborne, knocked out,
 * locked out), so tests bring the player into that state by input and waiting, or by writing the
 * fields. Weapon damage and revival are checked through the same controller.
 */
#include <gtest/gtest.h>

#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Callback.h"
#include "game/core/ServiceLocator.h"
#include "game/weapons/ManagerWeapon.h"
#include "tests/game/combat/FightTestSupport.h"

namespace {

using Grimwick::EState;
using Grimwick::WeaponName;
using GrimwickTest::FightWorldTest;

class ControllerPlayerTest : public FightWorldTest {
 protected:
  void SetUp() override {
    p = MakePlayer();
    // Lets the new player run for a few steps, so tests begin with a character that has started up
    // and can take input.
    Steps(10);
  }
  Combatant p;
};

TEST_F(ControllerPlayerTest, ThreeQuickJumpPressesGiveTwoJumps) {
  p.player->OnJump();
  Steps(8);
  p.player->OnJump();
  // The index names the next jump: 1 at rest, 2 after the first press, 3 after the second. At 3 a
  // press is refused, and landing sets it back to 1.
  EXPECT_EQ(p.f.stick->jumpIndex, 3);
  Steps(8);
  p.player->OnJump();
  EXPECT_EQ(p.f.stick->jumpIndex, 3) << "refused until a landing";
  Seconds(2.5f);
  EXPECT_EQ(p.f.stick->jumpIndex, 1);
}

TEST_F(ControllerPlayerTest, PunchStartsTheChainWhileRunningTheSequenceStandingAndTheAirPunchAloft) {
  p.player->OnBunch();
  EXPECT_EQ(p.S().state, EState::combo_dich_chuyen_1_1);
  // Waits for the standing sequence to end. A punch pressed during it would be queued and would
  // not start the running chain.
  Seconds(1.5f);
  p.player->MoveRight();
  Steps(3);
  p.player->OnBunch();
  EXPECT_EQ(p.S().state, EState::combo_dam_1);
  p.player->StopMove();
  Seconds(1.5f);
  p.player->OnJump();
  Seconds(0.3f);
  p.player->OnBunch();
  EXPECT_EQ(p.S().state, EState::combo_nhay_da_1);
}

TEST_F(ControllerPlayerTest, KickWhileLyingDownIsTheGetUpAttackAndOtherwiseLockedOutDoesNothing) {
  p.S().idle = false;
  p.S().delayDuration = 1;
  // The kick must be dropped and not queued, or it would come out late once the lock-out ends.
  p.player->OnKick();
  EXPECT_TRUE(p.f.stick->inputKeys.empty());
  EXPECT_NE(p.S().state, EState::nhay_vuc_day);
  p.S().knockout = true;
  p.player->OnKick();
  EXPECT_NE(p.S().state, EState::nhay_vuc_day) << "not before the lock-out has run out";
  // No steps run in this test, so the lock-out does not count down by itself and is cleared by
  // hand. Knockout together with a zero delay opens the get-up attack.
  p.S().delayDuration = 0;
  p.player->OnKick();
  EXPECT_EQ(p.S().state, EState::nhay_vuc_day);
}

TEST_F(ControllerPlayerTest, DamageFollowsTheWeaponInHandAndItsLevel) {
  auto* weapons = Grimwick::ServiceLocator::GetService<Grimwick::Manager::ManagerWeapon>();
  Grimwick::WeaponDetail* axe = weapons->GetWeaponDetail(WeaponName::axe);
  // The pointer leads to the manager's own record, so the level set here is the one the controller
  // reads. At level 2 the damage is the base plus twice the addition.
  axe->level = 2;
  p.S().currentWeapon = WeaponName::axe;
  p.player->OnChangeWeapon();
  EXPECT_FLOAT_EQ(p.S().damage, axe->damage + axe->additionDamage * 2);
  EXPECT_EQ(p.f.object->GetComponentInChildren<engine::SkeletonAnimation>()->skeleton().skin()->name, "axe");
  EXPECT_EQ(p.S().state, EState::dung_yen);
}

TEST_F(ControllerPlayerTest, AReviveRestoresFullHealthAndTellsTheListenersOnce) {
  int told = 0;
  // A local class cannot use the test's local variables, so the count is reached through a
  // pointer.
  struct Counter {
    int* n;
    void Hit() { ++*n; }
  } counter{&told};
  // Health is emptied before the listener is added, so that the drop to zero is not counted and
  // the one call comes from Revive.
  p.S().SetHealth(0);
  p.S().AddChangeHealthAction(engine::Callback::Bind(&counter, &Counter::Hit));
  p.player->Revive();
  EXPECT_FLOAT_EQ(p.S().Health(), p.S().maxHealth);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(p.S().state, EState::revive);
}

}  // namespace
