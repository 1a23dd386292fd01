/*
 * Sets fighters at exact distances and checks how enemies find a target, approach, attack and
 * rest, and how the registry switches them on and off. Most targeting tests disable the AI
 * component and call Think() by hand, so no decision is made between placing the fighters and
 * reading the result. The timing and behaviour tests leave it running and step the whole world
 * instead. Each fixture creates its player before the steps in which the other components look for
 * it.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIAttack.h"
#include "game/enemies/AIMoveToTarget.h"
#include "game/enemies/ControllerAi.h"
#include "game/enemies/ControllerEnemy.h"
#include "game/enemies/ManagerAI.h"
#include "tests/game/combat/FightTestSupport.h"

namespace {

using Grimwick::AiSkill;
using Grimwick::EState;
using Grimwick::BehaviorAI::AI;
using Grimwick::BehaviorAI::AIAttack;
using GrimwickTest::FightWorldTest;

class EnemyAiTest : public FightWorldTest {
 protected:
  void SetUp() override {
    p = MakePlayer({0, 0});
    e = Make("Prefab/Characters/Enemy", {5, 0});
    ai = e.f.object->GetComponent<AI>();
    attack = e.f.object->GetComponent<AIAttack>();
    Steps(2);
  }
  // Places the enemy `d` units to the right of the player, both standing on the floor, and thinks once.
  void ThinkAt(float d) {
    // Both fighters are placed anew on each call, because steps in between may have moved them and
    // the range checks depend on hundredths of a unit.
    p.f.object->transform().SetPosition({0, 0, 0});
    e.f.object->transform().SetPosition({d, 0, 0});
    ai->Think();
  }

  Combatant p, e;
  AI* ai = nullptr;
  AIAttack* attack = nullptr;
};

TEST_F(EnemyAiTest, AttackRangeAndSightRangeAreStrict) {
  ai->SetEnabled(false);
  struct Case {
    float distance;
    bool found;
    bool inRange;
  };
  // The attack range is 2 and the sight range 10, both exclusive: 1.99 is in reach, 2.0 is just
  // seen, 9.99 is still seen and 10.0 is not.
  for (Case c :
       {Case{1.99f, true, true}, Case{2.0f, true, false}, Case{9.99f, true, false}, Case{10.0f, false, false}}) {
    ai->currentTarget = nullptr;
    ThinkAt(c.distance);
    EXPECT_EQ(ai->currentTarget.Get() != nullptr, c.found) << c.distance;
    // This pass starts with the target found by the first one, and the in-range flag is read after
    // it.
    ai->Think();
    EXPECT_EQ(ai->inRange, c.inRange) << c.distance;
  }
  // Takes a target at 5 units first, so that the next call tests dropping a held target rather
  // than failing to find one.
  ThinkAt(5);
  ASSERT_TRUE(ai->currentTarget);
  ThinkAt(10);
  EXPECT_FALSE(ai->currentTarget) << "one exactly rangeMax away is not kept either";
}

TEST_F(EnemyAiTest, AnObstructionHidesThePlayerUntilItIsTargetedThenItIsChasedThroughIt) {
  ai->SetEnabled(false);
  // Stands at x 2.5, halfway between the player at 0 and the enemy at 5. It is switched off for
  // the moment of discovery and on again afterwards, which separates finding a target from keeping
  // it.
  engine::GameObject* wall = Box("Wall", "obstructions", {2.5f, 1.5f}, {0.4f, 3});
  ai->currentTarget = nullptr;
  ThinkAt(5);
  EXPECT_FALSE(ai->currentTarget);
  wall->SetActive(false);
  ThinkAt(5);
  ASSERT_TRUE(ai->currentTarget);
  wall->SetActive(true);
  ThinkAt(6);
  EXPECT_TRUE(ai->currentTarget) << "kept without a new look while within rangeMax";
  EXPECT_TRUE(ai->CanMove());
}

TEST_F(EnemyAiTest, ACrowdOfItsOwnSideDoesNotHideThePlayer) {
  ai->SetEnabled(false);
  std::vector<Combatant> crowd;
  // The twelve dummies stand from x 1.0 to 6.5 in steps of 0.5, so all of them are between the
  // player at 0 and the enemy at 8.
  for (int i = 0; i < 12; ++i) crowd.push_back(MakeDummy({1.0f + 0.5f * static_cast<float>(i), 0}));
  Steps(1);
  ai->currentTarget = nullptr;
  ThinkAt(8);
  EXPECT_TRUE(ai->currentTarget) << "more fighters than the ray keeps hits for stand in between";
}

TEST_F(EnemyAiTest, OfTwoTargetsAtTheSameDistanceTheEarlierIsChosen) {
  ai->SetEnabled(false);
  Combatant other = MakeDummy({10, 0}, -1);
  Steps(1);
  // With the enemy at 5, the player at 0 and the other at 10 are both exactly 5 away. The list
  // order is then the only difference, and a later equal distance must not replace the earlier
  // choice.
  ai->targets = {other.f.object, p.f.object};
  ai->currentTarget = nullptr;
  other.f.object->transform().SetPosition({10, 0, 0});
  ThinkAt(5);
  EXPECT_EQ(ai->currentTarget.Get(), other.f.object);
}

TEST_F(EnemyAiTest, TheEnemyWalksToItsTargetAndStopsInRange) {
  Seconds(2);
  // The gap has to shrink from 5 to below the attack range of 2, yet stay above 0.5 so that the
  // enemy does not walk into the player.
  float gap = e.f.Position().x - p.f.Position().x;
  EXPECT_LT(gap, 2.0f);
  EXPECT_GT(gap, 0.5f);
  EXPECT_TRUE(ai->inRange);
  EXPECT_EQ(e.f.movement->direction().x, 0) << "stands still in range";
}

TEST_F(EnemyAiTest, AfterASkillTheEnemyRestsForItsLengthAndTheColdDownCountedOnlyWhileFree) {
  // With a single skill to choose from, every attack is the same move and its starts can be
  // recognised by one state.
  attack->skills = {AiSkill::ComboDa1};
  attack->coldDown = 10;
  std::vector<float> starts;
  EState last = EState::unknown;
  // The starts are expected 10.766 s apart, so 14 s leave about 3.2 s for the enemy to walk up and
  // begin its first attack.
  for (float t = 0; t < 14; t += Step()) {
    Steps(1);
    // The player does not fight back; keep it out of its reactions' way too.
    p.S().SetHealth(p.S().maxHealth);
    EState s = e.S().state;
    // Records the step in which the state is entered, not those in which it lasts; otherwise one
    // kick would count as many starts.
    if (s == EState::combo_da_1 && last != EState::combo_da_1) starts.push_back(t);
    last = s;
  }
  ASSERT_GE(starts.size(), 2u);
  // 0.333 s move + 0.1 s lock-out, then 0.333 + 10 s of free time.
  EXPECT_NEAR(starts[1] - starts[0], 0.333f + 0.1f + 0.333f + 10.0f, 0.1f);
}

TEST_F(EnemyAiTest, AMovingOnlySkillThatCannotStartIsRetriedHalfASecondLaterAndLeavesItsKey) {
  ai->SetEnabled(false);
  ThinkAt(1.5f);
  ASSERT_TRUE(ai->CanAttack());
  // Without a direction the fighter is not moving, which is what keeps this skill from starting
  // although the target is in reach.
  e.f.movement->SetDirection({0, 0, 0});  // standing in range
  attack->skills = {AiSkill::ComboDam1};
  attack->canAttack = true;
  // Called directly so that exactly one attack decision is made and its delay can be read before
  // any time is taken off it.
  attack->Step();
  EXPECT_FLOAT_EQ(attack->delay, 0.5f);
  EXPECT_EQ(e.f.stick->inputKeys.size(), 1u) << "the punch stays queued";
  auto* controller = e.f.object->GetComponent<Grimwick::Controller::ControllerAi>();
  // Zero means that the move did not start. The failed attempt clears the queue, which is why the
  // running kick is tried after it and not before.
  EXPECT_EQ(controller->ComboDa1(), 0) << "a kick behind a queued punch fails";
  EXPECT_TRUE(e.f.stick->inputKeys.empty()) << "and empties the queue";
  EXPECT_GT(controller->DapCao(), 0) << "the running kick always starts when free";
}

class ManagerAITest : public FightWorldTest {
 protected:
  void SetUp() override {
    registry = engine::GameObject::Create("ManagerAI")->AddComponent<Grimwick::Manager::ManagerAI>();
    p = MakePlayer({0, 0});
    Steps(1);
    // Begins a game once the player exists, so the tests start with a registry that has already
    // been prepared.
    registry->PrepareForNewGame();
  }
  Grimwick::Manager::ManagerAI* registry = nullptr;
  Combatant p;
};

TEST_F(ManagerAITest, TheNewGameKeepsEnemiesOfItsOwnFrameWhicheverStartedFirst) {
  Combatant before = MakeDummy({3, 0});
  registry->AddAI(before.S());
  // This step puts the first registration in an earlier frame. That is the only thing that sets it
  // apart from the next one, which also comes before its new-game call.
  Steps(1);  // registered during an earlier game
  ASSERT_EQ(registry->listAi().size(), 1u);
  // The new level: one enemy starts before the new-game step and one after, in the same frame.
  Combatant a = MakeDummy({4, 0});
  Combatant b = MakeDummy({5, 0});
  registry->AddAI(a.S());
  // Drops the entry of the earlier frame but keeps the one added in this frame. Start order within
  // a frame is not fixed, so clearing everything here would lose enemies that happened to start
  // first.
  registry->PrepareForNewGame();
  registry->AddAI(b.S());
  ASSERT_EQ(registry->listAi().size(), 2u);
  EXPECT_EQ(registry->listAi()[0].Get(), &a.S());
  EXPECT_EQ(registry->listAi()[1].Get(), &b.S());
}

TEST_F(ManagerAITest, EnemiesAreOnWithinFifteenUnitsAndTheDeadAreForgottenForGood) {
  Combatant near = Make("Prefab/Characters/Enemy", {14.99f, 0});
  Combatant far = Make("Prefab/Characters/Enemy", {15.0f, 0});
  Steps(1);
  ASSERT_EQ(registry->listAi().size(), 2u);
  // The positions are set again because the step above may have moved the fighters. Calling the
  // update directly then measures these exact distances.
  near.f.object->transform().SetPosition({14.99f, 0, 0});
  far.f.object->transform().SetPosition({15.0f, 0, 0});
  p.f.object->transform().SetPosition({0, 0, 0});
  registry->UpdateNew();
  EXPECT_TRUE(near.f.object->activeSelf());
  EXPECT_FALSE(far.f.object->activeSelf()) << "exactly 15 is off";

  // Switched off in the middle of a lock-out, it resumes where it stood.
  far.S().delayDuration = 0.7f;
  Seconds(1);
  EXPECT_FLOAT_EQ(far.S().delayDuration, 0.7f);

  near.S().SetHealth(0);
  Steps(1);
  EXPECT_EQ(registry->listAi().size(), 1u);
  // At 14.99 units a living enemy would be switched on again by the next update. Staying off shows
  // that the dead one has left the list.
  near.f.object->SetActive(false);
  far.f.object->transform().SetPosition({30, 0, 0});
  Steps(3);
  EXPECT_FALSE(near.f.object->activeSelf()) << "a dead enemy is never switched on again";
}

TEST_F(ManagerAITest, AKillIsCountedOnceHoweverManyHitsLandAfterwards) {
  // The counters are static and shared by all tests in the process, so they have to be cleared
  // before the dummy is created.
  Grimwick::Controller::ControllerEnemy::ResetCounts();
  Combatant e = MakeDummy({1, 0});
  Steps(2);
  EXPECT_EQ(Grimwick::Controller::ControllerEnemy::Spawned(), 1);
  e.S().SetHealth(1);
  // With 1 health left, the first hit of 5 kills and the other three strike a dead enemy. Those
  // must not raise the count again.
  for (int i = 0; i < 4; ++i) e.damage->TakeDamage(p.f.object, 5);
  EXPECT_EQ(Grimwick::Controller::ControllerEnemy::Eliminated(), 1);
}

}  // namespace

namespace {

class KickerTest : public GrimwickTest::FightWorldTest {};

TEST_F(KickerTest, AKickerFightsWithKicksAndTheRunningKickOnly) {
  // A fixed seed makes the draw repeatable, so the run shows the same mix of moves each time.
  engine::Random::InitState(1);  // its skills are drawn at random
  Combatant p = MakePlayer({0, 0});
  Combatant k = Make("Prefab/Characters/EnemyKicker", {5, 0});
  // These flags stay set once raised. A move lasts a few steps, so looking at the state after the
  // final step alone would miss it.
  bool kicked = false, ranKick = false, punched = false, shot = false;
  int hits = 0;
  for (int i = 0; i < 900; ++i) {
    const float before = p.S().Health();
    Steps(1);
    // The comparison has to come before the health is refilled below, or a drop would never be
    // seen.
    if (p.S().Health() < before) ++hits;
    p.S().SetHealth(p.S().maxHealth);  // keeps the player standing for the whole bout
    const EState s = k.S().state;
    kicked = kicked || s == EState::combo_da_1 || s == EState::combo_da_2;
    ranKick = ranKick || s == EState::dap_cao;
    punched = punched || s == EState::combo_dam_1 || s == EState::combo_dam_2;
    shot = shot || k.S().shooting;
  }
  EXPECT_TRUE(kicked);
  EXPECT_TRUE(ranKick);
  EXPECT_FALSE(punched);
  EXPECT_FALSE(shot) << "enemies never shoot";
  EXPECT_GT(hits, 0) << "its kicks land";
}

}  // namespace
