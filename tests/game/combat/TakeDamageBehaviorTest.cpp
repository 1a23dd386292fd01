/*
 * Checks which hits a victim takes and how it reacts, by handing attacks straight to its damage
 * receiver instead of waiting for colliders to meet. Two attackers and a victim are set up as
 * dummies; Attack writes the attacker's state and window flag, then delivers the hit. Results are
 * read from the victim's health, state and flags. Time is run between hits where the repeat guard
 * or a reaction has to pass.
 */
#include <gtest/gtest.h>

#include "engine/core/Callback.h"
#include "tests/game/combat/FightTestSupport.h"

namespace {

using Grimwick::EState;
using GrimwickTest::FightWorldTest;

// Hits delivered straight through the receiver, with attackers that hold whatever state a case needs.
class TakeDamageBehaviorTest : public FightWorldTest {
 protected:
  void SetUp() override {
    a = MakeDummy({-1, 0}, 1);  // faces the victim
    b = MakeDummy({-1.5f, 0}, 1);
    v = MakeDummy({0, 0}, -1);
    Steps(10);
  }
  // The state and the flag must be written before the hit, because the receiver is given nothing
  // but the attacker's state object.
  void Attack(Combatant& who, EState state, bool attacking = true) {
    who.S().state = state;
    who.S().attacking = attacking;
    v.damage->TakeDamage(who.S());
  }
  float Health() const { return v.S().Health(); }

  Combatant a, b, v;
};

// Each hit that counts takes 1 from the health. The second attacker's combo_dam_1 is dropped
// although it comes from someone else, so the guard looks at the attack state and not at who
// delivers it.
TEST_F(TakeDamageBehaviorTest, TheRepeatGuardMatchesTheAttackStateWhoeverDeliversIt) {
  float h = Health();
  Attack(a, EState::combo_dam_1);
  Attack(b, EState::combo_dam_1);
  EXPECT_FLOAT_EQ(Health(), h - 1) << "same state within 0.5 s: only the first counts";
  Attack(b, EState::combo_dam_2);
  EXPECT_FLOAT_EQ(Health(), h - 2) << "a different state lands";
  Seconds(0.5f);
  // The earlier hits may have left the victim knocked down or protecting, and combo_dam_1 lands on
  // neither, so both flags are cleared to leave the guard as the one thing tested.
  v.S().knockout = false;
  v.S().protecting = false;
  Attack(a, EState::combo_dam_1);
  EXPECT_FLOAT_EQ(Health(), h - 3) << "0.5 s later the same state counts again";
}

TEST_F(TakeDamageBehaviorTest, NothingLandsWithoutTheAttackersWindowOrFromBehind) {
  float h = Health();
  Attack(a, EState::combo_dam_1, false);
  EXPECT_FLOAT_EQ(Health(), h);
  // The attacker stands left of the victim, so a scale of -1 turns its back to it.
  a.f.object->transform().SetLocalScale({-1, 1, 1});
  Attack(a, EState::combo_dam_1);
  EXPECT_FLOAT_EQ(Health(), h) << "facing away misses";
  Attack(a, EState::dung_yen);
  EXPECT_FLOAT_EQ(Health(), h) << "a state without a reaction does not hurt";
}

TEST_F(TakeDamageBehaviorTest, KnockedDownAndProtectingVictimsAreReachedOnlyByTheirAttacks) {
  struct Case {
    EState attack;
    bool fromFront;
    bool knockedLands;
    bool protectedLands;
  };
  // Each row is tried once on a knocked down and once on a protecting victim. For example, dap
  // lands on a knocked down one whichever way the attacker faces but never on a protecting one,
  // while combo_dam_4 reaches both, though only when the attacker faces the victim.
  const Case cases[] = {
      {EState::combo_dam_1, true, false, false},
      {EState::combo_da_3, true, false, false},
      {EState::dap, true, true, false},
      {EState::dap, false, true, false},
      {EState::combo_dam_4, true, true, true},
      {EState::combo_dam_5, true, true, true},
      {EState::combo_dich_chuyen_1_2, true, true, true},
      {EState::combo_dich_chuyen_2_3, true, true, true},
      {EState::combo_dam_4, false, false, false},
      {EState::combo_dich_chuyen_1_3, false, true, true},
      {EState::combo_dich_chuyen_2_4, false, true, true},
  };
  for (const Case& c : cases) {
    for (int protect = 0; protect < 2; ++protect) {
      v.S().SetHealth(10);
      v.S().knockout = protect == 0;
      v.S().protecting = protect == 1;
      // It is the attacker that turns here; the test does not turn the victim.
      a.f.object->transform().SetLocalScale({c.fromFront ? 1.0f : -1.0f, 1, 1});
      a.S().state = c.attack;
      a.S().attacking = true;
      // Fresh state each time: the repeat guard must not mask the landing rule.
      v.damage->UpdateNew();
      Seconds(0.6f);
      // The flags are set a second time because the 0.6 seconds of play just before may have
      // changed them.
      v.S().knockout = protect == 0;
      v.S().protecting = protect == 1;
      v.damage->TakeDamage(a.S());
      bool landed = v.S().Health() < 10;
      EXPECT_EQ(landed, protect == 0 ? c.knockedLands : c.protectedLands)
          << Grimwick::EStateToString(c.attack) << (c.fromFront ? " front" : " behind")
          << (protect == 0 ? " knocked" : " protecting");
    }
  }
  // The overload with an object and an amount carries no attack state, so the table does not apply
  // to it: 10 minus 2 leaves 8.
  v.S().protecting = true;
  v.S().SetHealth(10);
  v.damage->TakeDamage(a.f.object, 2);
  EXPECT_FLOAT_EQ(v.S().Health(), 8) << "bullets still hit a protected victim";
}

TEST_F(TakeDamageBehaviorTest, ComboDaFourReactsByWhetherTheVictimStandsOnGround) {
  Attack(a, EState::combo_da_4);
  EXPECT_EQ(v.S().state, EState::hit_by_combo_da_3);
  Seconds(3.0f);
  ASSERT_TRUE(v.S().Free());
  v.f.object->transform().SetPosition({0, 3, 0});
  // Without gravity and speed the victim stays at height 3 through the next step, so it is off the
  // ground when the second hit arrives.
  v.f.body->SetGravityScale(0);
  v.f.body->SetVelocity({0, 0});
  Steps(1);
  Attack(a, EState::combo_da_4);
  EXPECT_EQ(v.S().state, EState::hit_by_combo_da_4);
}

// Follows one reaction on a running clock: at 2.9 seconds the victim is still locked, at 4.1 the
// knockout is over, and at 5.1 it is free again.
TEST_F(TakeDamageBehaviorTest, TheHeaviestReactionLocksOutForItsWholeLengthAndThenTheAfterDelay) {
  Attack(a, EState::combo_dam_5);
  ASSERT_EQ(v.S().state, EState::hit_by_combo_dam_5);
  EXPECT_FLOAT_EQ(v.S().delayDuration, 1.5f);
  Seconds(2.9f);
  EXPECT_FALSE(v.S().Free()) << "lying down, then getting up";
  Seconds(1.2f);
  EXPECT_FALSE(v.S().knockout);
  Seconds(1.0f);
  EXPECT_TRUE(v.S().Free());
}

TEST_F(TakeDamageBehaviorTest, TheKillingBlowPlaysTheDeathAndCallsBackExactlyOnce) {
  int died = 0;
  struct Counter {
    int* n;
    void Hit() { ++*n; }
  } counter{&died};
  v.damage->SetCallbackDied(engine::Callback::Bind(&counter, &Counter::Hit));
  v.S().SetHealth(1);
  a.S().damage = 1;
  // Taken before the fatal hit, to show that such a hit adds no record to the list.
  std::size_t records = v.damage->hitDatas().size();
  Attack(a, EState::combo_dam_2);
  EXPECT_FLOAT_EQ(Health(), 0) << "exactly 0 counts as dead";
  EXPECT_EQ(died, 1);
  EXPECT_EQ(v.S().state, EState::died);
  EXPECT_EQ(v.damage->hitDatas().size(), records);
  EXPECT_FALSE(v.damage->CanTakeDamage());
  // Both ways of dealing damage are tried on the dead victim; neither may call back again or push
  // the health below 0.
  Attack(b, EState::combo_dich_chuyen_2_4);
  v.damage->TakeDamage(a.f.object, 3);
  EXPECT_EQ(died, 1);
  EXPECT_FLOAT_EQ(Health(), 0);
  // The body stays for the death and is switched off by the time 5.1 seconds have passed.
  Seconds(5.1f);
  EXPECT_FALSE(v.f.object->activeSelf());

  // Lying down when it dies: the lying death.
  Combatant w = MakeDummy({3, 0}, -1);
  Steps(5);
  w.S().knockout = true;
  w.S().SetHealth(0.5f);
  w.damage->TakeDamage(a.f.object, 1);
  EXPECT_EQ(w.S().state, EState::died_nam_yen);
}

}  // namespace
