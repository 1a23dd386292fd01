/*
 * Pins down the rules of CharacterState: what a new character may do, which flags forbid what, how
 * health changes reach listeners and how far the ground probe looks. Tests that depend on time or
 * physics put the component on an object and step the world, while the table of predicates uses
 * plain instances with no object at all. The last test covers the duration table, which is looked
 * up by the same enum.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Callback.h"
#include "game/characters/ManagerAnimDuration.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace {

using Grimwick::EState;
using Grimwick::WeaponName;
using Grimwick::BehaviorBase::CharacterState;
using GrimwickTest::CharacterWorldTest;

class CharacterStateTest : public CharacterWorldTest {
 protected:
  // Adds nothing but the state itself, so no animator, movement or body can change the values
  // under test.
  CharacterState* Bare() {
    engine::GameObject* go = engine::GameObject::Create("c");
    return go->AddComponent<CharacterState>();
  }
};

TEST_F(CharacterStateTest, ANewCharacterIsFreeAtOnce) {
  CharacterState* s = Bare();
  // Set before the first step, because the character takes its starting health from maxHealth when
  // it becomes live.
  s->maxHealth = 7;
  Steps(1);
  EXPECT_TRUE(s->active && s->idle);
  EXPECT_EQ(s->state, EState::dung_yen);
  EXPECT_FLOAT_EQ(s->Health(), 7);
  EXPECT_TRUE(s->CanAttack());
  EXPECT_TRUE(s->CanRun());
  EXPECT_TRUE(s->CanChangeWeapon());
  // These two numbers catch a value inserted or removed earlier in the enum, which would shift the
  // later ones.
  EXPECT_EQ(static_cast<int>(EState::hit_by_revive), 70) << "the numbering other tables are keyed by";
  EXPECT_EQ(static_cast<int>(EState::attack_zone_end), 57);
}

TEST_F(CharacterStateTest, TheLockOutEndsExactlyAtZeroAndKeepsCountingDown) {
  CharacterState* s = Bare();
  // Any remainder above zero, however small, still locks the character.
  s->delayDuration = 0.0001f;
  EXPECT_FALSE(s->CanAttack());
  EXPECT_FALSE(s->CanRun());
  s->delayDuration = 0;
  EXPECT_TRUE(s->CanAttack());
  Steps(50);
  // Starting from 0, fifty steps must take off more than 0.9. Code that reads the delay has to
  // compare with zero by order, since the value passes it and goes on falling.
  EXPECT_LT(s->delayDuration, -0.9f) << "never clamped";
}

TEST_F(CharacterStateTest, PredicatesFollowTheFlags) {
  struct Case {
    const char* what;
    void (*set)(CharacterState&);
    bool canRun, canIdle, canShot, canBeHit, canBeHitKnockout;
  };
  // Knockout moves a fighter from canBeHit to canBeHitKnockout, and protection switches off
  // whichever of the two applies. A lock-out stops running and shooting but not idling or being
  // hit, while an inactive fighter is refused all five.
  const Case cases[] = {
      {"bare hands", [](CharacterState&) {}, true, true, false, true, false},
      {"pistol", [](CharacterState& c) { c.currentWeapon = WeaponName::pistol; }, true, true, true, true, false},
      {"machine gun in the air",
       [](CharacterState& c) {
         c.currentWeapon = WeaponName::machinegun;
         c.jump = true;
       },
       true, true, false, true, false},
      {"axe", [](CharacterState& c) { c.currentWeapon = WeaponName::axe; }, true, true, false, true, false},
      {"attacking", [](CharacterState& c) { c.attacking = true; }, false, false, false, true, false},
      {"knocked down", [](CharacterState& c) { c.knockout = true; }, false, false, false, false, true},
      {"knocked down, protected",
       [](CharacterState& c) {
         c.knockout = true;
         c.protecting = true;
       },
       false, false, false, false, false},
      {"protected", [](CharacterState& c) { c.protecting = true; }, true, true, false, false, false},
      {"locked",
       [](CharacterState& c) {
         // The pistol matters here: with bare hands canShot would be false anyway, and the row
         // would not show that the lock forbids it.
         c.delayDuration = 1;
         c.currentWeapon = WeaponName::pistol;
       },
       false, true, false, true, false},
      {"riding", [](CharacterState& c) { c.active = false; }, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    // A new instance for each row keeps one row's flags out of the next.
    CharacterState fresh;
    c.set(fresh);
    EXPECT_EQ(fresh.CanRun(), c.canRun) << c.what;
    EXPECT_EQ(fresh.CanIdle(), c.canIdle) << c.what;
    EXPECT_EQ(fresh.CanShot(), c.canShot) << c.what;
    EXPECT_EQ(fresh.CanBeHit(), c.canBeHit) << c.what;
    EXPECT_EQ(fresh.CanBeHitKnockout(), c.canBeHitKnockout) << c.what;
  }
}

struct Listener : engine::Object {
  int calls = 0;
  void OnHealth() { ++calls; }
};

TEST_F(CharacterStateTest, HealthListenersRunOncePerChangeWithoutDuplicates) {
  CharacterState* s = Bare();
  Listener a, b;
  s->AddChangeHealthAction(engine::Callback::Bind(&a, &Listener::OnHealth));
  // A second callback with the same object and method counts as the one already registered and is
  // not added.
  s->AddChangeHealthAction(engine::Callback::Bind(&a, &Listener::OnHealth));
  s->AddChangeHealthAction(engine::Callback::Bind(&b, &Listener::OnHealth));
  // Removing a callback that was never registered leaves the list as it is.
  s->RemoveChangeHealthAction(engine::Callback::From([] {}));
  EXPECT_EQ(s->HealthListenerCount(), 2u);
  Steps(1);  // becoming live notifies once
  EXPECT_EQ(a.calls, 1);
  s->SetHealth(s->Health());
  EXPECT_EQ(a.calls, 2) << "the same value still notifies";
  s->RemoveChangeHealthAction(engine::Callback::Bind(&b, &Listener::OnHealth));
  s->SetHealth(-3);
  // One call came from becoming live and one from setting the same value. The change to -3 came
  // after b was removed.
  EXPECT_EQ(b.calls, 2);
  EXPECT_FLOAT_EQ(s->Health(), -3) << "no clamping here";
}

// A listener that changes health again (a revive topping up a fallen fighter) gets the nested change
// and the outer walk still reaches every listener once; one removed mid-walk still hears this change.
struct Reviver : engine::Object {
  CharacterState* state = nullptr;
  Listener* other = nullptr;
  std::vector<float> seen;
  void OnHealth() {
    seen.push_back(state->Health());
    // The nested call sees 5, so this condition is false there and the recursion ends after one
    // level.
    if (state->Health() <= 0) state->SetHealth(5);
    state->RemoveChangeHealthAction(engine::Callback::Bind(other, &Listener::OnHealth));
  }
};

TEST_F(CharacterStateTest, ListenersMaySetHealthAndRemoveOthersWhileBeingCalled) {
  CharacterState* s = Bare();
  // Becoming live notifies listeners, so that step is taken before any are registered and stays
  // out of the counts.
  Steps(1);
  Listener after;
  Reviver reviver;
  reviver.state = s;
  reviver.other = &after;
  s->AddChangeHealthAction(engine::Callback::Bind(&reviver, &Reviver::OnHealth));
  s->AddChangeHealthAction(engine::Callback::Bind(&after, &Listener::OnHealth));
  // The outer walk calls the reviver with 0, which sets 5 and starts a nested walk. There the
  // reviver sees 5 and removes the other listener, yet the nested copy still calls it once. The
  // outer walk then resumes and calls it a second time from its own copy.
  s->SetHealth(0);
  EXPECT_EQ(reviver.seen, (std::vector<float>{0, 5}));
  EXPECT_EQ(after.calls, 2) << "the nested change and the outer one, each walked from its own copy";
  EXPECT_FLOAT_EQ(s->Health(), 5);
  s->SetHealth(3);
  EXPECT_EQ(after.calls, 2) << "removed during the first change";
  EXPECT_EQ(reviver.seen.size(), 3u);
}

TEST_F(CharacterStateTest, GroundProbeReachesHalfAUnitAndOnlyCountsLand) {
  CharacterState* s = Bare();
  engine::GameObject* ground = Box("Ground", "land", {0, -0.5f}, {10, 1});  // top at 0
  struct Case {
    float feet;
    bool grounded;
  };
  // With the ground's top at 0, the feet's height is the distance to cover: 0.45 is within the
  // reach of 0.5 and 0.55 is not.
  for (Case c : {Case{0.0f, true}, Case{0.45f, true}, Case{0.55f, false}, Case{3.0f, false}}) {
    s->transform().SetPosition({0, c.feet});
    Steps(1);
    EXPECT_EQ(s->IsGrounded(0.5f), c.grounded) << c.feet;
  }
  // A plank without the tag right under the feet is hit first; only the land below it counts.
  Box("Plank", "Untagged", {0, 0.15f}, {2, 0.1f});
  // The plank spans 0.1 to 0.2, so it lies 0.05 below the feet and the land 0.25 below. Both are
  // within reach, and a probe that stopped at its first hit would report no ground.
  s->transform().SetPosition({0, 0.25f});
  Steps(1);
  EXPECT_TRUE(s->IsGrounded(0.5f));
  // No step follows the change, so the probe has to read the tag at the time of the call.
  ground->SetTag("Untagged");
  EXPECT_FALSE(s->IsGrounded(0.5f)) << "colliders without the tag never count";
}

TEST(ManagerAnimDurationTest, HoldsSixtyNineEntriesAndNoneForTheMarkers) {
  Grimwick::Manager::ManagerAnimDuration table;
  EXPECT_EQ(table.comboDetail.size(), 69u);
  EXPECT_FLOAT_EQ(table.GetDuration(EState::cham_dat), 0.1f);
  EXPECT_FLOAT_EQ(table.GetDuration(EState::combo_mele_weapon_1), 0.4333f);
  EXPECT_FLOAT_EQ(table.GetDuration(EState::hit_by_revive), 3);
  EXPECT_FLOAT_EQ(table.GetDuration(EState::revive), 1.2333f);
  // -1 means that there is no entry, for the markers as well as for a number such as 99, so
  // callers must not take the result for a length of time unchecked.
  EXPECT_FLOAT_EQ(table.GetDuration(EState::attack_zone_start), -1);
  EXPECT_FLOAT_EQ(table.GetDuration(EState::attack_zone_end), -1);
  EXPECT_FLOAT_EQ(table.GetDuration(static_cast<EState>(99)), -1);
}

}  // namespace
