/*
 * Drives a player's ControllerAnimator directly and checks what each request leaves behind: the
 * state and flags in CharacterState, the number of triggers sent to the graph, and the clip on the
 * skeleton. The tests write weapon, shooting, idle and state straight into CharacterState, because
 * the animator decides from these fields whether to accept a request and which state to pick.
 * Timed callbacks and delayed clips move on only as the world is stepped, at 0.02 s a step.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/animation/SkeletonAnimation.h"
#include "game/characters/AnimatorStateByWeapon.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace {

using Grimwick::EState;
using Grimwick::WeaponName;
using GrimwickTest::CharacterWorldTest;
using GrimwickTest::Fighter;

// Two separate counts show which of two bound callbacks fired, and how often.
struct Counter : engine::Object {
  int first = 0, second = 0;
  void First() { ++first; }
  void Second() { ++second; }
};

class ControllerAnimatorTest : public CharacterWorldTest {
 protected:
  // The floor comes first so the fighter has ground under it, and the two steps let it settle
  // before a test takes its first reading.
  ControllerAnimatorTest() {
    Floor();
    f = Player();
    Steps(2);
  }
  // Spawning and setup may already have sent triggers, so tests compare this with an earlier
  // reading and not with a fixed number.
  std::int64_t Triggers() const { return f.graph->triggerCount(); }
  std::string_view Clip() const {
    auto* figure = f.object->GetComponentInChildren<engine::SkeletonAnimation>();
    return figure->state().GetCurrent(0)->animation->name;
  }
  Fighter f;
};

TEST_F(ControllerAnimatorTest, IdleWithoutForceSendsOnlyOnce) {
  // Leaves the idle state first, so the first Idle(false) has a change to make. The second finds
  // the state already set and sends nothing; only force sends it again.
  f.animator->SetTrigger(EState::chay, true);
  auto before = Triggers();
  f.animator->Idle(false);
  f.animator->Idle(false);
  EXPECT_EQ(Triggers(), before + 1);
  f.animator->Idle(true);
  EXPECT_EQ(Triggers(), before + 2);
  EXPECT_EQ(f.state->state, EState::dung_yen);
  EXPECT_TRUE(f.state->idle);
}

TEST_F(ControllerAnimatorTest, RunKeepsAnyRunStateUntilTheStateChanges) {
  f.state->currentWeapon = WeaponName::pistol;
  f.state->shooting = true;
  f.animator->Run(false);
  EXPECT_EQ(f.state->state, EState::run_and_shooting_pistol);
  // GetRunState would now answer chay for a pistol that is not firing, yet Run(false) keeps the
  // firing run, since being in one run state is enough for it. Only a state that is no run state,
  // such as unknown below, makes it choose afresh.
  f.state->shooting = false;
  auto before = Triggers();
  f.animator->Run(false);
  EXPECT_EQ(Triggers(), before) << "already in a run state";
  EXPECT_EQ(f.state->state, EState::run_and_shooting_pistol);
  f.state->state = EState::unknown;  // firing stopped
  f.animator->Run(false);
  EXPECT_EQ(f.state->state, EState::chay);
  EXPECT_EQ(f.GraphState(), "chay");
}

TEST_F(ControllerAnimatorTest, RunAndShotStatesFollowTheWeapon) {
  struct Case {
    WeaponName weapon;
    bool shooting;
    EState run;
    EState shot;
  };
  // The run state depends on weapon and shooting together, the shot state on the weapon alone. The
  // mechete row sets shooting to show that the flag does not matter for a melee weapon.
  const Case cases[] = {
      {WeaponName::kick_and_punch, false, EState::chay, EState::unknown},
      {WeaponName::pipe, false, EState::chay_can_chien, EState::unknown},
      {WeaponName::mechete, true, EState::chay_can_chien, EState::unknown},
      {WeaponName::axe, false, EState::chay_can_chien, EState::unknown},
      {WeaponName::pistol, false, EState::chay, EState::shot_pistol},
      {WeaponName::pistol, true, EState::run_and_shooting_pistol, EState::shot_pistol},
      {WeaponName::machinegun, true, EState::run_and_shooting_machinegun, EState::shot_machinegun},
  };
  for (const Case& c : cases) {
    f.state->currentWeapon = c.weapon;
    f.state->shooting = c.shooting;
    EXPECT_EQ(f.animator->GetRunState(), c.run) << static_cast<int>(c.weapon);
    EXPECT_EQ(f.animator->GetShotState(), c.shot) << static_cast<int>(c.weapon);
  }
}

TEST_F(ControllerAnimatorTest, WalkWithoutAGunIsRejectedAndChangesNothing) {
  f.state->currentWeapon = WeaponName::axe;
  f.state->state = EState::chay_can_chien;
  auto before = Triggers();
  // The throw has to come before the state is written or a trigger sent; otherwise a refused walk
  // would leave the state and the graph disagreeing.
  EXPECT_THROW(f.animator->Walk(), std::out_of_range);
  EXPECT_EQ(f.state->state, EState::chay_can_chien);
  EXPECT_EQ(Triggers(), before);
  f.state->currentWeapon = WeaponName::machinegun;
  f.animator->Walk();
  EXPECT_EQ(f.state->state, EState::walk_and_shooting_machinegun);
  EXPECT_EQ(Clip(), "walk_shot_SungMay");
}

TEST_F(ControllerAnimatorTest, OnlyTheLastTimedTriggerCompletesAndPlainTriggersLeaveItPending) {
  Counter counter;
  f.animator->SetTriggerWithCallback(EState::combo_da_1, false, 0.1f,
                                     engine::Callback::Bind(&counter, &Counter::First));
  Steps(2);
  // The first callback has used 0.04 s of its 0.1 and would be due three steps from now. This call
  // replaces it, so its count must still be 0 at the end.
  f.animator->SetTriggerWithCallback(EState::combo_da_2, false, 0.2f,
                                     engine::Callback::Bind(&counter, &Counter::Second));
  // Plain triggers in the middle of the timed state do not cancel it.
  f.state->idle = true;
  f.animator->Idle(true);
  f.animator->Run(true);
  f.animator->Jump(1);
  Steps(9);
  EXPECT_EQ(counter.second, 0) << "0.18 s of 0.2";
  Steps(2);  // float steps may leave a sliver of the last one
  EXPECT_EQ(counter.second, 1);
  // Another 0.6 s, longer than either duration, would bring out a repeat or a late first callback.
  Steps(30);
  EXPECT_EQ(counter.first, 0);
  EXPECT_EQ(counter.second, 1) << "fires once; the stored callback cannot fire again";
}

TEST_F(ControllerAnimatorTest, ATimedTriggerWithoutDurationNeverCompletes) {
  Counter counter;
  // A duration of -1 means no completion is scheduled, so 2 s of stepping leaves the count at 0.
  f.animator->SetTriggerWithCallback(EState::attack_zone_start, false, -1,
                                     engine::Callback::Bind(&counter, &Counter::First));
  Steps(100);
  EXPECT_EQ(counter.first, 0);
  f.animator->SetAnimCompletedCallback(0.04f, engine::Callback::Bind(&counter, &Counter::Second));
  // Cancelled before a single step has run; the 0.04 s would be over within the five steps that
  // follow.
  f.animator->CancelOnAnimationCompleted();
  Steps(5);
  EXPECT_EQ(counter.second, 0);
}

TEST_F(ControllerAnimatorTest, JumpNeedsIdleAndSendsTheNumberedTrigger) {
  f.state->idle = false;
  f.animator->Jump(1);
  EXPECT_FALSE(f.state->jump);
  f.state->idle = true;
  // The number picks only the graph's state, nhay_2; CharacterState holds plain nhay whichever
  // jump it is.
  f.animator->Jump(2);
  EXPECT_TRUE(f.state->jump);
  EXPECT_EQ(f.state->state, EState::nhay);
  EXPECT_EQ(f.GraphState(), "nhay_2");
  EXPECT_TRUE(f.state->idle) << "jumping keeps idle";
}

TEST_F(ControllerAnimatorTest, StampedeStartsOnlyOnceAndOnlyWhenIdle) {
  f.animator->Stampede();
  EXPECT_EQ(f.state->state, EState::dap);
  EXPECT_FALSE(f.state->idle);
  auto before = Triggers();
  // Stampede cleared idle, so it is set again here to leave the state dap as the only reason for
  // the second call to be refused.
  f.state->idle = true;
  f.animator->Stampede();
  EXPECT_EQ(Triggers(), before) << "already stamping";
}

TEST_F(ControllerAnimatorTest, ChangingWeaponShowsItsSkinInTheSameFrame) {
  auto* figure = f.object->GetComponentInChildren<engine::SkeletonAnimation>();
  const int melee = figure->skeleton().data().FindSlot("melee");
  struct Case {
    WeaponName weapon;
    const char* skin;
    bool weaponShows;
  };
  // No step runs between the change and the checks, so OnChangeWeapon itself must swap the skin.
  // The pistol comes right after the axe to show that the melee slot is emptied again.
  for (Case c : {Case{WeaponName::pipe, "pipe", true}, Case{WeaponName::mechete, "mechete", true},
                 Case{WeaponName::axe, "axe", true}, Case{WeaponName::pistol, "default", false},
                 Case{WeaponName::kick_and_punch, "default", false}}) {
    f.state->currentWeapon = c.weapon;
    f.animator->OnChangeWeapon();
    EXPECT_EQ(figure->skeleton().skin()->name, c.skin);
    EXPECT_EQ(figure->skeleton().GetAttachment(melee) != nullptr, c.weaponShows) << c.skin;
  }
}

TEST_F(ControllerAnimatorTest, ClipsFollowTheWeaponSuffix) {
  EXPECT_STREQ(Grimwick::BehaviorBase::AnimatorStateByWeapon::Suffix(WeaponName::pistol), "_SungNgan");
  EXPECT_STREQ(Grimwick::BehaviorBase::AnimatorStateByWeapon::Suffix(WeaponName::machinegun), "_SungMay");
  EXPECT_STREQ(Grimwick::BehaviorBase::AnimatorStateByWeapon::Suffix(WeaponName::axe), "");
  // The value 6 has no suffix of its own, and Suffix throws for it instead of returning the empty
  // one.
  EXPECT_THROW(Grimwick::BehaviorBase::AnimatorStateByWeapon::Suffix(static_cast<WeaponName>(6)), std::out_of_range);
  f.state->currentWeapon = WeaponName::pistol;
  f.animator->Idle(true);
  EXPECT_EQ(Clip(), "dung_yen_SungNgan");
  f.state->currentWeapon = WeaponName::axe;
  // Force is needed: the state is already dung_yen, so Idle(false) would send nothing and the
  // pistol's clip would play on.
  f.animator->Idle(true);
  EXPECT_EQ(Clip(), "dung_yen");
}

class DelayedClipTest : public CharacterWorldTest {};

TEST_F(DelayedClipTest, ADelayedClipStartsLaterAndNotAtAllIfTheCharacterWasSwitchedOff) {
  Floor();
  Fighter f = Player();
  Steps(2);
  auto* figure = f.object->GetComponentInChildren<engine::SkeletonAnimation>();
  nlohmann::json record = {{"animationName", "kick_high"}, {"delay", 0.25}, {"loop", false}};
  Grimwick::BehaviorBase::AnimatorState delayed(engine::JsonReader(record, "test"));
  // Entered by hand, outside the graph's own states, so the record's delay of 0.25 s is what is
  // timed: 0.2 s is too early, 0.3 s is past it.
  delayed.OnStateEnter(*f.graph);
  Seconds(0.2f);
  EXPECT_EQ(figure->state().GetCurrent(0)->animation->name, "dung_yen");
  Seconds(0.1f);
  EXPECT_EQ(figure->state().GetCurrent(0)->animation->name, "kick_high");

  delayed.OnStateEnter(*f.graph);
  // The first half left kick_high playing, so idle is put back; otherwise the last check could not
  // tell an old kick from a new one.
  f.animator->Idle(true);
  f.object->SetActive(false);
  // Half a second off and half a second on are each longer than the delay, so a clip that kept
  // waiting or resumed its wait would show.
  Seconds(0.5f);
  f.object->SetActive(true);
  Seconds(0.5f);
  EXPECT_EQ(figure->state().GetCurrent(0)->animation->name, "dung_yen");
}

}  // namespace
