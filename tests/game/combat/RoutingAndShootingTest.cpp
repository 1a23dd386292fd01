/*
 * Checks how contacts reach a fighter and how the player's guns behave. The routing tests place
 * fighters, props, a bullet and doors around a zone or an interaction reach, step the physics, and
 * read what is listed. The shooting tests share a player whose aim comes from a fake stick; they
 * load a weapon with Arm, push the stick with Hold, and let time pass or call the shot code
 * directly. Ammunition is read back from the weapon manager, the same record that Arm writes.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/characters/IJoystickAim.h"
#include "game/combat/AttachObjects.h"
#include "game/combat/Bullet.h"
#include "game/combat/IAttach.h"
#include "game/combat/ITakeDamage.h"
#include "game/combat/ShotBehavior.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerPool.h"
#include "game/weapons/ManagerWeapon.h"
#include "tests/game/combat/FightTestSupport.h"

namespace {

using Grimwick::EState;
using Grimwick::WeaponName;
using GrimwickTest::FightWorldTest;

// A breakable thing without a body, and a door-like object, as level objects would be.
class Crate : public engine::Behaviour, public Grimwick::ITakeDamage {
 public:
  void TakeDamage(Grimwick::BehaviorBase::CharacterState&) override { ++hits; }
  void TakeDamage(engine::GameObject*, float) override { ++hits; }
  bool CanTakeDamage() override { return true; }
  int hits = 0;
};
class Door : public engine::Behaviour, public Grimwick::IAttach {
 public:
  void OnAttach(Grimwick::InputKey, engine::Callback) override { ++uses; }
  int uses = 0;
};

class RoutingTest : public FightWorldTest {};

// The zone keeps one entry per fighter with a count of its touching colliders. Here the dummy
// brings its body capsule and its own zone, so the list has size 1 and the count is 2; the entry
// goes when the count has run from 2 through 1 to nothing.
TEST_F(RoutingTest, AFighterTouchingWithTwoCollidersIsListedOnceAndStaysUntilBothLeave) {
  // Zone against zone is kept apart in levels; here both count, as the table allows.
  engine::Physics2D::IgnoreLayerCollision(Grimwick::BehaviorBase::FightLayers::kPlayerZone,
                                          Grimwick::BehaviorBase::FightLayers::kEnemyZone, false);
  Combatant p = MakePlayer();
  Combatant e = MakeDummy({1.4f, 0}, -1);
  Steps(5);
  EXPECT_EQ(p.zone->data().size(), 1u);
  EXPECT_EQ(p.zone->CountOf(e.damage), 2);
  e.f.object->GetComponent<engine::CapsuleCollider2D>()->SetEnabled(false);
  Steps(2);
  EXPECT_EQ(p.zone->CountOf(e.damage), 1);
  e.zone->gameObject()->SetActive(false);  // the exit of a switched-off zone still names its body
  Steps(2);
  EXPECT_TRUE(p.zone->data().empty());
}

// A prop without a rigidbody is not counted per collider: two touching boxes still give 1.
TEST_F(RoutingTest, ABodilessPropIsListedOnceAndGoesAtItsFirstExit) {
  Combatant p = MakePlayer();
  engine::GameObject* crate = Box("Crate", "Untagged", {1.0f, 0.5f}, {0.4f, 0.4f});
  auto* second = crate->AddComponent<engine::BoxCollider2D>();
  second->SetSize({0.3f, 0.3f});
  second->SetOffset({0, 0.6f});
  auto* prop = crate->AddComponent<Crate>();
  Steps(3);
  EXPECT_EQ(p.zone->CountOf(prop), 1);
  // The first box is still enabled and in place, yet the entry goes, unlike a fighter's, which
  // would drop from 2 to 1.
  second->SetEnabled(false);
  Steps(2);
  EXPECT_EQ(p.zone->CountOf(prop), 0);
}

TEST_F(RoutingTest, ABulletInTheZoneHurtsTheZonesOwnCharacterAndIsNotListed) {
  Combatant e = MakeDummy({0, 0}, -1);
  Steps(5);
  engine::GameObject* bullet = engine::GameObject::Create("Bullet");
  bullet->AddComponent<Grimwick::BehaviorItems::Bullet>()->Initialize({-0.6f, 1.0f, 0}, {1, 0}, 2.5f);
  auto* body = bullet->AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0);
  auto* c = bullet->AddComponent<engine::BoxCollider2D>();
  c->SetSize({0.1f, 0.1f});
  c->SetIsTrigger(true);
  // Health is read just before the handler is called by hand, so the difference of 2.5 comes from
  // this one contact and not from the steps before it.
  float h = e.S().Health();
  e.zone->OnTriggerEnter2D(c);
  EXPECT_FLOAT_EQ(e.S().Health(), h - 2.5f);
  EXPECT_TRUE(e.zone->data().empty());
}

TEST_F(RoutingTest, InteractionsAreRefusedForASecondAfterEachPressAndReachEveryObjectInOrder) {
  Combatant p = MakePlayer();
  Steps(5);
  auto* reach = p.f.object->GetComponentInChildren<Grimwick::BehaviorBase::AttachObjects>();
  ASSERT_NE(reach, nullptr);
  EXPECT_FALSE(reach->OnAttackToObjects(Grimwick::InputKey::Interact, {})) << "nothing in reach";
  Seconds(0.5f);
  // Half a second after the previous attempt is still inside the one-second refusal, even though
  // that attempt found nothing.
  p.player->OnInteract();
  EXPECT_EQ(p.S().state, EState::dap) << "locked: the press falls through to the stomp";
  // Waiting 1.5 seconds outlasts the refusal, so the next press can reach the doors.
  Seconds(1.5f);

  engine::GameObject* d1 = Box("Door1", "door", {0.2f, 1}, {0.3f, 1});
  d1->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  auto* extra = d1->AddComponent<engine::BoxCollider2D>();
  extra->SetIsTrigger(true);
  extra->SetSize({0.2f, 0.2f});
  Door* door1 = d1->AddComponent<Door>();
  // The first door gets its own steps before the second one exists, which fixes the order of the
  // list checked below.
  Steps(2);
  engine::GameObject* d2 = Box("Door2", "door", {-0.2f, 1}, {0.3f, 1});
  d2->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  Door* door2 = d2->AddComponent<Door>();
  Steps(3);
  ASSERT_EQ(reach->listObjects().size(), 2u) << "two colliders, listed once";
  EXPECT_EQ(reach->listObjects()[0].Get(), d1);
  // One press uses both doors once each, and because it was taken by them it does not fall through
  // to the stomp.
  p.player->OnInteract();
  EXPECT_EQ(door1->uses, 1);
  EXPECT_EQ(door2->uses, 1);
  EXPECT_NE(p.S().state, EState::dap);
  // The door's first box still overlaps the reach, but one exit is enough to drop the entry; the
  // one left is the second door.
  extra->SetEnabled(false);
  Steps(2);
  EXPECT_EQ(reach->listObjects().size(), 1u) << "gone at its first collider's exit";
}

// The aim stick as the gameplay screen would hand it over.
struct Stick : Grimwick::Controller::IJoystickAim {
  engine::Vector2 v;
  float Horizontal() const override { return v.x; }
  float Vertical() const override { return v.y; }
  engine::Vector2 Direction() const override { return v; }
};

class ShootingTest : public FightWorldTest {
 protected:
  void SetUp() override {
    weapons = Grimwick::ServiceLocator::GetService<Grimwick::Manager::ManagerWeapon>();
    p = MakePlayer();
    Steps(10);
    shot = p.f.object->GetComponent<Grimwick::BehaviorBase::ShotBehavior>();
    p.player->SetJoyStickAim(&stick);
  }
  // The player was handed a pointer to the fixture's own stick. Members of this class are
  // destroyed before the inherited world, so the pointer is taken back first.
  void TearDown() override { p.player->SetJoyStickAim(nullptr); }
  // Held for a while and released, through the player's own aiming.
  void Hold(engine::Vector2 aim) { stick.v = aim; }
  // Loads the gun and puts it in the player's hand. The manager's record and the character state
  // are filled in before OnChangeWeapon, so the player reacts to the final values.
  void Arm(WeaponName gun, float rounds) {
    Grimwick::WeaponDetail* d = weapons->GetWeaponDetail(gun);
    d->level = 1;
    d->hpCurrent = rounds;
    p.S().currentWeapon = gun;
    p.player->OnChangeWeapon();
  }
  float Rounds(WeaponName gun) { return weapons->GetWeaponDetail(gun)->hpCurrent; }

  Grimwick::Manager::ManagerWeapon* weapons = nullptr;
  Grimwick::BehaviorBase::ShotBehavior* shot = nullptr;
  Stick stick;
  Combatant p;
};

// Calls Shot directly with one direction per case. Both limits are closed: 45 and 145 do not fire,
// while 45.5 and 144.5 do. The case of -90 shows that the window is the same on the left side.
TEST_F(ShootingTest, TheAimWindowIsOpenStrictlyBetween45And145DegreesFromStraightDown) {
  Arm(WeaponName::pistol, 40);
  struct Case {
    float degrees;
    bool fires;
  };
  for (Case c : {Case{0, false}, Case{45, false}, Case{45.5f, true}, Case{90, true}, Case{-90, true},
                 Case{144.5f, true}, Case{145, false}, Case{180, false}}) {
    float r = c.degrees * 3.14159265f / 180.0f;
    // Turns an angle measured from straight down into a direction: 0 gives (0, -1), 90 gives (1,
    // 0) and 180 gives (0, 1).
    engine::Vector2 d{std::sin(r), -std::cos(r)};
    shot->Shot(d);
    EXPECT_EQ(p.S().shooting, c.fires) << c.degrees;
    // Ends the shot so that a flag set by one case cannot be read as the result of the next.
    shot->StopShot();
    Steps(1);
  }
}

TEST_F(ShootingTest, GunsFireAtTheirRatesAndTheLastRoundRaisesChangeWeapon) {
  struct Case {
    WeaponName gun;
    float first;
    int inOneSecond;  // bullets within one second of the press
  };
  for (Case c : {Case{WeaponName::machinegun, 0.3f, 8}, Case{WeaponName::pistol, 0.333f, 3}}) {
    Arm(c.gun, 100);
    Hold({1, 0});
    // Stops 0.04 seconds short of the first shot: for the machine gun that is 0.26 seconds with
    // all 100 rounds left. The second wait adds the remaining 0.74, so the count covers exactly
    // one second from the press.
    Seconds(c.first - 0.04f);
    EXPECT_FLOAT_EQ(Rounds(c.gun), 100) << "nothing before the first delay";
    Seconds(1.0f - (c.first - 0.04f));
    EXPECT_NEAR(100 - Rounds(c.gun), c.inOneSecond, 1) << Grimwick::WeaponNameToString(c.gun);
    // The stick is let go between guns, so the next one starts from a new press and its first
    // delay can be measured.
    Hold({0, 0});
    Steps(2);
  }

  int raised = 0;
  struct Counter {
    int* n;
    void Hit() { ++*n; }
  } counter{&raised};
  auto* events = Grimwick::ServiceLocator::GetService<Grimwick::Manager::ManagerEvents>();
  auto listener = engine::Callback::Bind(&counter, &Counter::Hit);
  events->AddListener(Grimwick::Manager::MyEventId::ChangeWeapon, listener);
  // A single round with the stick held for 1.5 seconds: the gun runs dry on its first shot, and
  // the event must come once although the stick stays pushed.
  Arm(WeaponName::pistol, 1);
  Hold({1, 0});
  Seconds(1.5f);
  EXPECT_LE(Rounds(WeaponName::pistol), 0);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(p.S().shooting);
  Steps(1);
  EXPECT_FALSE(p.S().shooting) << "an empty gun does not start";
  // The listener points at a local counter, so it is removed before that counter goes out of
  // scope.
  events->RemoveListener(Grimwick::Manager::MyEventId::ChangeWeapon, listener);
}

TEST_F(ShootingTest, ABulletThatHitsNothingFliesSixtyTimesItsSpeedAndIsBackInThePoolAfterOneSecond) {
  Arm(WeaponName::pistol, 10);
  Hold({1, 0});
  engine::GameObject* bullet = nullptr;
  // Looks for the bullet after every frame, for up to 30 frames, so that its flight is measured
  // from the frame in which it appears.
  for (int i = 0; i < 30 && !bullet; ++i) {
    world.Frame(1.0f / 60);
    bullet = engine::GameObject::Find("Bullet");
  }
  Hold({0, 0});
  ASSERT_NE(bullet, nullptr);
  float startX = bullet->transform().position().x;
  float lastX = startX;
  int frames = 0;
  // An inactive bullet is one that went back to the pool. The cap of 120 frames turns a bullet
  // that never returns into a failed check instead of an endless loop.
  while (bullet->activeSelf() && frames < 120) {
    lastX = bullet->transform().position().x;
    world.Frame(1.0f / 60);
    ++frames;
  }
  EXPECT_NEAR(frames, 60, 1);
  // The last position is read before the frame that switches the bullet off, so 59 of the 60 moves
  // are seen: 59 times 0.3 is 17.7. The tolerance of 0.4 leaves room for one move more or less.
  EXPECT_NEAR(lastX - startX, 59 * 0.3f, 0.4f);
}

TEST_F(ShootingTest, TheAimStickPushesOnlyBeyondHalfAndNotInTheAirOrWithAMeleeWeapon) {
  Arm(WeaponName::pistol, 10);
  // The length of this vector is about 0.71, so the check shows that the axes are held against 0.5
  // and not the length.
  stick.v = {0.5f, 0.5f};
  p.player->CheckAndShot();
  EXPECT_FALSE(p.S().shooting) << "exactly 0.5 is not a push";
  stick.v = {0.51f, 0};
  p.player->CheckAndShot();
  EXPECT_TRUE(p.S().shooting);
  p.S().jump = true;
  p.player->CheckAndShot();
  EXPECT_FALSE(p.S().shooting) << "airborne";
  // The jump flag is cleared first, so the melee weapon is the one thing left that can keep the
  // shot from starting.
  p.S().jump = false;
  p.S().currentWeapon = WeaponName::pipe;
  p.player->CheckAndShot();
  EXPECT_FALSE(p.S().shooting) << "melee weapon in hand";
}

}  // namespace
