/*
 * Plays attack sequences through the player's buttons and checks which moves follow, what they
 * cost and whom they hit. A press starts a move when the player is free; during a combo it goes
 * into the stick's queue, and the end of the move takes the next key from there to continue or
 * stop. Tests therefore press first, then let time pass and read the state, the combo index and
 * the queue. The last tests place a dummy in front of the player and watch its health while the
 * attack window is open.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/characters/ControllerStick.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/weapons/ManagerWeapon.h"
#include "tests/game/combat/FightTestSupport.h"

namespace {

using Grimwick::EState;
using Grimwick::InputKey;
using GrimwickTest::FightWorldTest;

class AttackBehaviorTest : public FightWorldTest {
 protected:
  // Presses kick every `gap` seconds `count` times, recording every attack state played.
  std::vector<EState> Kicks(Combatant& p, int count, float gap, float tail) {
    std::vector<EState> seen;
    // Relies on the order of the enum: states from dap upwards count as attacks. A state equal to
    // the last one recorded is skipped, even if the player stood idle in between, so the same move
    // used twice in a row shows up once.
    auto record = [&] {
      EState s = p.S().state;
      if (static_cast<int>(s) >= static_cast<int>(EState::dap) && (seen.empty() || seen.back() != s)) seen.push_back(s);
    };
    for (int i = 0; i < count; ++i) {
      p.player->OnKick();
      record();
      // Records after every step as well as after the press, so that a short move between two
      // presses is not missed.
      for (float t = 0; t < gap; t += Step()) {
        Steps(1);
        record();
      }
    }
    for (float t = 0; t < tail; t += Step()) {
      Steps(1);
      record();
    }
    return seen;
  }
};

TEST_F(AttackBehaviorTest, KickStandingStartsTheFourKickSequenceAndMovingStartsTheChain) {
  struct Case {
    float direction;
    EState first;
  };
  for (Case c : {Case{0, EState::combo_dich_chuyen_2_1}, Case{1, EState::combo_da_1}}) {
    // The direction also spaces the players out, at x = 0 and x = 10. Each one is destroyed before
    // the next pass, so they cannot affect each other.
    Combatant p = MakePlayer({c.direction * 10, 0});
    Steps(10);
    p.f.movement->SetDirection({c.direction, 0, 0});
    Steps(2);
    p.player->OnKick();
    EXPECT_EQ(p.S().state, c.first) << c.direction;
    engine::GameObject::DestroyImmediate(p.f.object);
  }
}

TEST_F(AttackBehaviorTest, KicksQueuedDuringAMovingChainPlayAllFiveMovesAndASixthIsDiscarded) {
  Combatant p = MakePlayer();
  Steps(10);
  p.f.movement->SetDirection({1, 0, 0});
  Steps(2);
  // The first press starts the chain and the next four wait in the queue, one for each further
  // move. The sixth has no move left and is thrown away when the chain ends.
  std::vector<EState> seen = Kicks(p, 6, 0.1f, 3.0f);
  EXPECT_EQ(seen, (std::vector<EState>{EState::combo_da_1, EState::combo_da_2, EState::combo_da_3, EState::combo_da_4,
                                       EState::combo_da_5}));
  EXPECT_EQ(p.attack->indexComboDa, 0);
  EXPECT_TRUE(p.f.stick->inputKeys.empty()) << "the sixth kick went with the end of the chain";
}

TEST_F(AttackBehaviorTest, ReleasingTheDirectionOrPressingPunchEndsTheChainAtItsNextStep) {
  for (int variant = 0; variant < 2; ++variant) {
    Combatant p = MakePlayer({variant * 10.0f, 0});
    Steps(10);
    p.f.movement->SetDirection({1, 0, 0});
    Steps(2);
    p.player->OnKick();
    ASSERT_EQ(p.S().state, EState::combo_da_1);
    // The first variant has kicks queued but releases the direction. The second keeps the
    // direction but puts a punch ahead of the kick. Either way the chain must end, and the
    // leftover keys must go with it.
    if (variant == 0) {
      p.player->OnKick();
      p.player->OnKick();
      p.player->StopMove();
    } else {
      p.player->OnBunch();
      p.player->OnKick();
    }
    Seconds(0.4f);
    EXPECT_EQ(p.attack->indexComboDa, 0) << variant;
    EXPECT_TRUE(p.f.stick->inputKeys.empty()) << variant;
    EXPECT_NE(p.S().state, EState::combo_da_2) << variant;
    engine::GameObject::DestroyImmediate(p.f.object);
  }
}

TEST_F(AttackBehaviorTest, TheFourKickSequenceAdvancesOneMovePerQueuedKick) {
  Combatant p = MakePlayer();
  Steps(10);
  std::vector<EState> one = Kicks(p, 1, 0.1f, 1.5f);
  EXPECT_EQ(one, std::vector<EState>{EState::combo_dich_chuyen_2_1}) << "nothing queued: over after one move";
  Seconds(1);
  // Four presses use up the four moves: one starts the sequence and three advance it. The extra
  // kicks must not start it over.
  std::vector<EState> all = Kicks(p, 6, 0.1f, 4.0f);
  EXPECT_EQ(all, (std::vector<EState>{EState::combo_dich_chuyen_2_1, EState::combo_dich_chuyen_2_2,
                                      EState::combo_dich_chuyen_2_3, EState::combo_dich_chuyen_2_4}));
}

TEST_F(AttackBehaviorTest, AJumpPressedDuringAComboIsQueuedAndEndsIt) {
  Combatant p = MakePlayer();
  Steps(10);
  p.player->OnKick();
  p.player->OnJump();
  EXPECT_FALSE(p.S().jump);
  EXPECT_EQ(p.f.stick->inputKeys.back(), InputKey::Jump);
  // This kick stands behind the jump in the queue. The jump is read first and ends the combo, so
  // the second move does not come.
  p.player->OnKick();
  Seconds(0.6f);
  EXPECT_EQ(p.attack->indexComboDichChuyen_2, 0);
  EXPECT_NE(p.S().state, EState::combo_dich_chuyen_2_2);
}

TEST_F(AttackBehaviorTest, AirAttacksFailOnTheGroundAndStopTheFallInTheAir) {
  Combatant p = MakePlayer();
  Steps(10);
  EXPECT_FALSE(p.attack->ComboNhayDa1());
  EXPECT_FALSE(p.attack->ComboNhayDa2());
  p.player->OnJump();
  Seconds(0.25f);
  // Confirms real height before the attack. The second wait lets the player become free again,
  // which the punch needs in order to start at once.
  ASSERT_GT(p.f.Position().y, 0.6f);
  Seconds(0.25f);
  ASSERT_TRUE(p.S().Free());
  p.player->OnBunch();
  EXPECT_EQ(p.S().state, EState::combo_nhay_da_1);
  // No step has run since the punch, so the zero is what the attack itself wrote and not the top
  // of the arc.
  EXPECT_EQ(p.f.Velocity().y, 0);
}

TEST_F(AttackBehaviorTest, WeaponSwingsSpendDurabilityPerCompletedSwingAndRaiseChangeWeaponAtZero) {
  auto* weapons = Grimwick::ServiceLocator::GetService<Grimwick::Manager::ManagerWeapon>();
  Grimwick::WeaponDetail* pipe = weapons->GetWeaponDetail(Grimwick::WeaponName::pipe);
  pipe->level = 1;
  // Durability for two swings against three presses: the first press starts a swing and the other
  // two are queued.
  pipe->hpCurrent = 2;
  int raised = 0;
  struct Counter {
    int* n;
    void Hit() { ++*n; }
  } counter{&raised};
  auto listener = engine::Callback::Bind(&counter, &Counter::Hit);
  auto* events = Grimwick::ServiceLocator::GetService<Grimwick::Manager::ManagerEvents>();
  events->AddListener(Grimwick::Manager::MyEventId::ChangeWeapon, listener);

  Combatant p = MakePlayer();
  p.S().currentWeapon = Grimwick::WeaponName::pipe;
  Steps(10);
  p.player->OnMeleWeponAttack();
  p.player->OnMeleWeponAttack();
  p.player->OnMeleWeponAttack();
  EXPECT_EQ(p.S().state, EState::combo_mele_weapon_1);
  EXPECT_EQ(pipe->hpCurrent, 2) << "nothing spent before the swing completes";
  // Times add up from the first press: by 0.46 s one swing has been paid for, and by 0.72 s the
  // second, which empties the weapon and raises the event.
  Seconds(0.46f);
  EXPECT_EQ(pipe->hpCurrent, 1);
  EXPECT_EQ(p.S().state, EState::combo_mele_weapon_2);
  Seconds(0.26f);
  EXPECT_EQ(pipe->hpCurrent, 0);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(p.S().state, EState::combo_mele_weapon_3) << "the sequence still takes its next step";
  // Waits for the third swing to finish, so the press below meets a free player and it is the
  // empty weapon that turns it away.
  Seconds(2);
  std::size_t queued = p.f.stick->inputKeys.size();
  p.player->OnMeleWeponAttack();
  EXPECT_EQ(p.f.stick->inputKeys.size(), queued) << "a worn-out weapon queues nothing";
  // The listener holds a pointer to a local counter, so it has to be taken out before the test
  // ends.
  events->RemoveListener(Grimwick::Manager::MyEventId::ChangeWeapon, listener);
}

TEST_F(AttackBehaviorTest, TheReviveColliderIsOnForOnePointOneSeconds) {
  Combatant p = MakePlayer();
  Steps(10);
  engine::Collider2D* blast = p.attack->reviveCollider.Get();
  ASSERT_NE(blast, nullptr);
  EXPECT_FALSE(blast->IsEnabled());
  p.attack->Revive();
  EXPECT_TRUE(blast->IsEnabled());
  EXPECT_EQ(p.S().state, EState::revive);
  // 1.05 s is just short of 1.1 and the collider is still on. At 1.15 s it is off, while the move
  // runs on to 1.2333 s.
  Seconds(1.05f);
  EXPECT_TRUE(blast->IsEnabled());
  Seconds(0.1f);
  EXPECT_FALSE(blast->IsEnabled());
  EXPECT_EQ(p.S().state, EState::revive) << "the move itself lasts 1.2333 s";
}

TEST_F(AttackBehaviorTest, EachAttackStateHitsATargetInTheZoneOnceAndTheSameMoveAgainHitsAgain) {
  Combatant p = MakePlayer();
  Combatant e = MakeDummy({1.0f, 0}, -1);
  Steps(10);
  // Makes sure the dummy is already in the zone. If it were out of reach, the damage checks below
  // would fail for the wrong reason.
  ASSERT_EQ(p.zone->CountOf(e.damage), 1);
  float start = e.S().Health();
  float dmg = p.S().damage;
  p.player->OnKick();  // combo_dich_chuyen_2_1, the victim is in front
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(e.S().Health(), start - dmg) << "once per attack state";
  EXPECT_EQ(e.S().state, EState::hit_by_combo_dich_chuyen_2_1);
  // Long enough for the sequence to end, so the next kick starts the same first move again. The
  // record of who was already hit must not carry over to it.
  Seconds(2.5f);
  p.player->OnKick();
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(e.S().Health(), start - 2 * dmg) << "the same move used again hits again";
}

TEST_F(AttackBehaviorTest, ATargetEnteringDuringTheWindowIsHitOnEntry) {
  Combatant p = MakePlayer();
  Combatant e = MakeDummy({6.0f, 0}, -1);
  Steps(10);
  p.player->OnKick();
  // Wait for the window to open with nobody inside, then bring the target in.
  for (int i = 0; i < 40 && !p.S().attacking; ++i) Steps(1);
  ASSERT_TRUE(p.S().attacking);
  // Read once the window is open and the dummy is still 6 units away, so any loss after this comes
  // from its entry into the zone.
  float before = e.S().Health();
  e.f.object->transform().SetPosition({1.0f, 0, 0});
  // The move is a direct change of position, so the physics needs a step to notice the overlap and
  // report it.
  Steps(2);
  EXPECT_LT(e.S().Health(), before);
}

}  // namespace
