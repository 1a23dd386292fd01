/*
 * Runs small physics scenes and checks which contact calls reach which behaviours, in what order
 * and naming whom. Every test turns gravity off, so bodies move just when given a velocity or a
 * new position. Most scenes attach the fixture's log, run frames, then compare the
 * "receiver:Event:other" strings with an exact list; the departure tests use their own listener,
 * which records the body behind the collider. The two parameterised suites run one scene against a
 * table of ways to end a contact. Where the two sides may be told in either order, the log is
 * sorted or filtered by receiver before comparing.
 */
#include "PhysicsFixture.h"

#include <functional>

#include "tests/support/CaseName.h"

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(PhysicsTest, CollisionEnterAndExitReachBothSidesAfterTheStep) {
  world.physics().SetGravity({0, 0});
  GameObject* a = Body("a", {0, 0});
  GameObject* b = Body("b", {3, 0});
  Listen(a);
  Listen(b);
  // The boxes are 1 wide and 3 apart, so the gap is 2 units. Twenty frames of 0.02 s at speed 10
  // would cover 4 units, enough to meet. The bodies then stay in touch, so a second enter or an
  // early exit would fail the exact comparison.
  b->GetComponent<Rigidbody2D>()->SetVelocity({-10, 0});
  Frames(20);
  EXPECT_EQ(LogOf("a"), Strings{"a:CollisionEnter:b"});
  EXPECT_EQ(LogOf("b"), Strings{"b:CollisionEnter:a"});
  log.clear();
  b->transform().SetPosition({20, 0});
  // Both bodies still carry speed from the impact. Zeroing it leaves the jump to x = 20 as the
  // sole cause of the exit.
  a->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  b->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  Frames(1);
  EXPECT_EQ(LogOf("a"), Strings{"a:CollisionExit:b"});
  EXPECT_EQ(LogOf("b"), Strings{"b:CollisionExit:a"});
}

TEST_F(PhysicsTest, TriggerEnterAndExitReachBothSides) {
  world.physics().SetGravity({0, 0});
  GameObject* zone = Zone("zone", {5, 0});
  GameObject* runner = Body("runner", {0, 0}, {0.5f, 0.5f});
  Listen(zone);
  Listen(runner);
  // The zone covers x from 4 to 6 and the runner is 0.5 wide, so they overlap while the runner's
  // centre is between about 3.75 and 6.25. At speed 10, 100 frames carry it some 20 units, right
  // through and out the other side.
  runner->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
  Frames(100);
  EXPECT_EQ(LogOf("zone"), (Strings{"zone:TriggerEnter:runner", "zone:TriggerExit:runner"}));
  EXPECT_EQ(LogOf("runner"), (Strings{"runner:TriggerEnter:zone", "runner:TriggerExit:zone"}));
  EXPECT_GT(runner->transform().position().x, 10.0f) << "a trigger does not block";
}

TEST_F(PhysicsTest, ContactOnChildColliderAlsoReachesTheBodyObject) {
  world.physics().SetGravity({0, 0});
  GameObject* fighter = Body("fighter", {0, 0});
  // The hand has no Rigidbody2D of its own; as a child of the fighter its collider counts as part
  // of the fighter's body.
  GameObject* hand = Zone("hand", {0, 0}, {0.5f, 0.5f});
  hand->transform().SetParent(&fighter->transform());
  // This puts the hand at x = 5, on top of the target. The fighter's own box ends at x = 0.5, so
  // the event it hears can have come from nowhere but the hand.
  hand->transform().SetLocalPosition({5, 0});
  GameObject* target = Body("target", {5, 0});
  Listen(fighter);
  Listen(hand);
  Frames(1);
  EXPECT_EQ(LogOf("hand"), Strings{"hand:TriggerEnter:target"});
  EXPECT_EQ(LogOf("fighter"), Strings{"fighter:TriggerEnter:target"});
  (void)target;
}

// One way to end a contact that has already begun, with the exits that must follow.
struct EndCase {
  const char* name;
  std::function<void(GameObject* body)> end;
  // Compared with Sorted() element by element, so a new case must list its strings in sorted order
  // too: "body:..." before "zone:...".
  Strings heard;  // exits handed out, sorted
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// EndCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class PhysicsEndTest : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PhysicsEndTest, SwitchingOffOrDestroyingDeliversTheExit) {
  world.physics().SetGravity({0, 0});
  GameObject* zone = Zone("zone", {0, 0});
  GameObject* holder = GameObject::Create("holder");
  GameObject* body = Body("body", {0, 0}, {0.5f, 0.5f});
  // The extra parent exists so that a case can deactivate an ancestor while the body's own active
  // flag stays set.
  body->transform().SetParent(&holder->transform());
  Listen(zone);
  Listen(body);
  Frames(1);
  // An assertion, not an expectation: with no contact begun, the exit checks below would mean
  // nothing.
  ASSERT_EQ(Sorted(), (Strings{"body:TriggerEnter:zone", "zone:TriggerEnter:body"}));
  log.clear();
  GetParam().end(body);
  // Frozen time still hands out exits: no step is needed for them.
  world.time().timeScale = 0;
  Frames(2);  // a Destroy takes effect at the end of the first
  EXPECT_EQ(Sorted(), GetParam().heard);
  log.clear();
  // With time running again, three more frames must add nothing: an exit already handed out while
  // time was frozen is not repeated by the next real step.
  world.time().timeScale = 1;
  Frames(3);
  EXPECT_TRUE(log.empty());
}

// Two questions decide the expected lists: is the receiver still active to hear, and is there
// still a collider to name? Destroying just the collider shows both at once: the body object lives
// on and hears "zone", while the zone hears "null".
INSTANTIATE_TEST_SUITE_P(
    Ends, PhysicsEndTest,
    ::testing::Values(
        // The object stays active, so both sides hear.
        EndCase{"ColliderDisabled", [](GameObject* b) { b->GetComponent<Collider2D>()->SetEnabled(false); },
                {"body:TriggerExit:zone", "zone:TriggerExit:body"}},
        // A static collider never touches a static zone.
        EndCase{"RigidbodyDisabledLeavesAStaticCollider",
                [](GameObject* b) { b->GetComponent<Rigidbody2D>()->SetEnabled(false); },
                {"body:TriggerExit:zone", "zone:TriggerExit:body"}},
        // Inactive objects are not told.
        EndCase{"ObjectDeactivated", [](GameObject* b) { b->SetActive(false); }, {"zone:TriggerExit:body"}},
        EndCase{"AncestorDeactivated", [](GameObject* b) { b->transform().parent()->gameObject()->SetActive(false); },
                {"zone:TriggerExit:body"}},
        // Gone before delivery: the survivor still hears, with no collider to look at.
        EndCase{"ObjectDestroyed", [](GameObject* b) { GameObject::DestroyImmediate(b); }, {"zone:TriggerExit:null"}},
        EndCase{"ColliderDestroyedAtEndOfFrame", [](GameObject* b) { GameObject::Destroy(b->GetComponent<Collider2D>()); },
                {"body:TriggerExit:zone", "zone:TriggerExit:null"}}),
    GrimwickTest::CaseName());

// Stops, doors and routers keep count of who stands in them by the body the collider belongs to, so the
// exit of a collider switched off must still say which body that was.
class BodyOfExit : public Behaviour {
 public:
  // The vector is borrowed, not owned, and belongs to the test that adds this behaviour.
  explicit BodyOfExit(Strings* heard) : Behaviour(0), _heard(heard) {}
  void OnTriggerExit2D(Collider2D* other) override { Note(other); }
  void OnCollisionExit2D(const Collision2D& c) override { Note(c.collider); }

 private:
  // Any missing link, whether the collider, its body or the body's object, is written as "null". A
  // body forgotten too early therefore shows up as a wrong string in the comparison and not as a
  // crash.
  void Note(const Collider2D* other) {
    const Rigidbody2D* body = other ? other->attachedRigidbody() : nullptr;
    _heard->push_back(body && body->gameObject() ? body->gameObject()->name() : "null");
  }
  Strings* _heard;
};

// One way for a rider to leave, combined with the layout of its components. The flags vary the
// order and place of collider and body, so that the answer cannot hang on which of them is
// switched off first.
struct DepartCase {
  const char* name;
  bool colliderFirst;  // listed before the body among the object's components
  bool onChild;        // on a child of the body's object, as a fighter's feet are
  bool solid;          // the one told is a solid block rather than a trigger zone
  // Receives both the object with the body and the collider, since a case may switch off either
  // one.
  std::function<void(GameObject* rider, Collider2D* feet)> leave;
};

void PrintTo(const DepartCase& c, std::ostream* os) { *os << c.name; }

class PhysicsDepartTest : public PhysicsTest, public ::testing::WithParamInterface<DepartCase> {};

TEST_P(PhysicsDepartTest, ExitOfAColliderSwitchedOffStillNamesItsBody) {
  const DepartCase& c = GetParam();
  world.physics().SetGravity({0, 0});
  GameObject* stop = c.solid ? GameObject::Create("stop") : Zone("stop", {0, 0});
  if (c.solid) {
    // The block is 1 high and centred at -0.6, so its top is at -0.1. The feet are 0.5 high around
    // y = 0 and reach down to -0.25, which overlaps the block by 0.15 and gives a contact in the
    // first frame.
    stop->transform().SetPosition({0, -0.6f});
    stop->AddComponent<BoxCollider2D>()->SetSize({4, 1});
  }
  Strings heard;
  stop->AddComponent<BodyOfExit>(&heard);
  GameObject* holder = GameObject::Create("holder");
  GameObject* rider = GameObject::Create("rider", &holder->transform());
  GameObject* feetObject = c.onChild ? GameObject::Create("feet", &rider->transform()) : rider;
  BoxCollider2D* feet = nullptr;
  // Exactly one of the two AddComponent calls for the feet runs, before or after the Rigidbody2D,
  // which sets their order in the component list.
  if (c.colliderFirst) feet = feetObject->AddComponent<BoxCollider2D>();
  rider->AddComponent<Rigidbody2D>();
  if (!c.colliderFirst) feet = feetObject->AddComponent<BoxCollider2D>();
  feet->SetSize({0.5f, 0.5f});
  Frames(1);
  // Confirms that the collider has joined the rider's body, also when it sits on a child object,
  // before the contact is ended.
  ASSERT_EQ(feet->attachedRigidbody(), rider->GetComponent<Rigidbody2D>());
  c.leave(rider, feet);
  Frames(1);
  // Exactly one exit, and it names the body's object "rider" even when the collider sits on the
  // child called "feet".
  EXPECT_EQ(heard, Strings{"rider"});
  EXPECT_EQ(feet->attachedRigidbody(), nullptr) << "once told, a collider that is off belongs to no body";
}

// The three flags are colliderFirst, onChild and solid, in that order. The last case sets all of
// them, so the collider is made first, on a child, and leaves a solid block.
INSTANTIATE_TEST_SUITE_P(
    Departures, PhysicsDepartTest,
    ::testing::Values(
        DepartCase{"ColliderOff", false, false, false, [](GameObject*, Collider2D* f) { f->SetEnabled(false); }},
        DepartCase{"ObjectOff", false, false, false, [](GameObject* r, Collider2D*) { r->SetActive(false); }},
        DepartCase{"ObjectOffColliderListedFirst", true, false, false,
                   [](GameObject* r, Collider2D*) { r->SetActive(false); }},
        DepartCase{"FeetOff", false, true, false,
                   [](GameObject*, Collider2D* f) { f->gameObject()->SetActive(false); }},
        DepartCase{"BodyObjectOffWithItsFeet", false, true, false,
                   [](GameObject* r, Collider2D*) { r->SetActive(false); }},
        DepartCase{"AncestorOff", false, true, false,
                   [](GameObject* r, Collider2D*) { r->transform().parent()->gameObject()->SetActive(false); }},
        DepartCase{"SolidColliderOff", false, false, true, [](GameObject*, Collider2D* f) { f->SetEnabled(false); }},
        DepartCase{"SolidObjectOff", true, true, true, [](GameObject* r, Collider2D*) { r->SetActive(false); }}),
    GrimwickTest::CaseName());

TEST_F(PhysicsTest, ReenablingAColliderInsideAZoneEntersAgain) {
  world.physics().SetGravity({0, 0});
  Zone("zone", {0, 0});
  GameObject* body = Body("body", {0, 0}, {0.5f, 0.5f});
  Listen(body);
  Frames(1);
  body->SetActive(false);
  Frames(1);
  body->SetActive(true);
  Frames(1);
  // No exit appears between the two enters, because the body is the sole listener and was inactive
  // when the exit was due.
  EXPECT_EQ(log, (Strings{"body:TriggerEnter:zone", "body:TriggerEnter:zone"}));
}

TEST_F(PhysicsTest, ResizingAnOverlappingTriggerDoesNotFlicker) {
  world.physics().SetGravity({0, 0});
  GameObject* zone = Zone("zone", {0, 0});
  Body("body", {0, 0}, {0.5f, 0.5f});
  Listen(zone);
  Frames(1);
  zone->GetComponent<BoxCollider2D>()->SetSize({3, 3});
  Frames(2);
  // The zone grows from 2 to 3 units while the body stays inside, so the contact must carry on
  // without an exit and a new enter.
  EXPECT_EQ(log, Strings{"zone:TriggerEnter:body"});
  zone->GetComponent<Collider2D>()->SetIsTrigger(false);
  Frames(1);
  // Turning solid ends the trigger contact and starts a collision. The unsorted log is compared
  // here, so the exit has to come before the new enter.
  EXPECT_EQ(log, (Strings{"zone:TriggerEnter:body", "zone:TriggerExit:body", "zone:CollisionEnter:body"}));
}

// Pooled bullets switch themselves off on their first touch, from inside the enter call.
class DisableOnEnter : public Behaviour {
 public:
  DisableOnEnter() : Behaviour(0) {}
  void OnTriggerEnter2D(Collider2D*) override { gameObject()->SetActive(false); }
};

TEST_F(PhysicsTest, ColliderSwitchedOffDuringItsEnterStillLetsTheOtherSideHearEnterThenExit) {
  world.physics().SetGravity({0, 0});
  GameObject* sensor = Zone("sensor", {0, 0});
  GameObject* bullet = Body("bullet", {0, 0}, {0.2f, 0.2f});
  bullet->AddComponent<DisableOnEnter>();
  Listen(sensor);
  Frames(1);
  // Both calls arrive within one frame and in this order, even though the bullet may already be
  // inactive when the sensor's enter is handed out.
  EXPECT_EQ(log, (Strings{"sensor:TriggerEnter:bullet", "sensor:TriggerExit:bullet"}));
  EXPECT_FALSE(bullet->activeSelf());
}

// Destroys its own object (and so the other receivers on it) while contacts are being handed out.
class DestroyOwnerOnEnter : public Behaviour {
 public:
  DestroyOwnerOnEnter() : Behaviour(0) {}
  void OnTriggerEnter2D(Collider2D*) override { GameObject::DestroyImmediate(gameObject()); }
};

TEST_F(PhysicsTest, BehaviourDestroyedBeforeItsTurnIsSkipped) {
  world.physics().SetGravity({0, 0});
  GameObject* zone = Zone("zone", {0, 0});
  zone->AddComponent<DestroyOwnerOnEnter>();
  Listen(zone);  // never runs: destroyed by the one before it
  GameObject* body = Body("body", {0, 0}, {0.5f, 0.5f});
  Listen(body);
  Frames(2);
  // Whichever side is told first, the zone's second receiver never runs, and the body hears the exit.
  EXPECT_TRUE(LogOf("zone").empty());
  // Must stop the test on failure, since the next line reads the second entry.
  ASSERT_EQ(LogOf("body").size(), 2u);
  EXPECT_EQ(LogOf("body")[1], "body:TriggerExit:null");
}

TEST_F(PhysicsTest, KinematicZoneMovedByItsTransformSensesADynamicBody) {
  world.physics().SetGravity({0, 0});
  GameObject* zone = Zone("zone", {-20, 0});
  zone->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  Body("body", {10, 0});
  Listen(zone);
  Frames(5);
  EXPECT_TRUE(log.empty());
  // The zone jumps 30 units by its transform, without any velocity, and the overlap must still be
  // found in the next frame.
  zone->transform().SetPosition({10, 0});
  Frames(1);
  EXPECT_EQ(log, Strings{"zone:TriggerEnter:body"});
}

// The floor is in a pair with everyone on it at once; bodies leave and come back in any order, and
// ones destroyed make room for new ones, so each pair must be found and dropped on its own.
TEST_F(PhysicsTest, ManyContactsOnOneColliderComeAndGoEachOnItsOwn) {
  world.physics().SetGravity({0, 0});
  GameObject* zone = Zone("zone", {0, 0}, {40, 2});
  Listen(zone);
  std::vector<GameObject*> bodies;
  // Puts b0 to b5 at x = -15, -9, -3, 3, 9 and 15, all inside the zone, which covers -20 to 20.
  for (int i = 0; i < 6; ++i) bodies.push_back(Body("b" + std::to_string(i), {-15.0f + 6.0f * i, 0}, {0.5f, 0.5f}));
  Frames(1);
  EXPECT_EQ(Sorted().size(), 6u);
  // Makes one change, runs one frame and compares the whole sorted log, so an event for an
  // untouched pair fails the step as well.
  auto step = [&](const std::function<void()>& change, const Strings& heard) {
    log.clear();
    change();
    Frames(1);
    EXPECT_EQ(Sorted(), heard);
  };
  // All leavers go to the same spot, far above the zone's top at y = 1. They may touch one another
  // there, but the zone is the sole listener, so that stays out of the log.
  auto away = [](GameObject* o) { o->transform().SetPosition({0, 50}); };
  step([&] { away(bodies[2]); }, {"zone:TriggerExit:b2"});
  step([&] { away(bodies[0]); }, {"zone:TriggerExit:b0"});
  step([&] { away(bodies[5]); }, {"zone:TriggerExit:b5"});
  step([&] { bodies[2]->transform().SetPosition({1, 0}); }, {"zone:TriggerEnter:b2"});
  step([&] { GameObject::DestroyImmediate(bodies[3]); }, {"zone:TriggerExit:null"});
  // Takes the place at x = 3 that the destroyed b3 had, and must count as a new pair.
  step([&] { Body("late", {3, 0}, {0.5f, 0.5f}); }, {"zone:TriggerEnter:late"});
  step(
      [&] {
        for (int i : {1, 2, 4}) away(bodies[i]);
      },
      {"zone:TriggerExit:b1", "zone:TriggerExit:b2", "zone:TriggerExit:b4"});
  step([&] { away(GameObject::Find("late")); }, {"zone:TriggerExit:late"});
  // By now everyone else has left or been destroyed, so b0 comes back into an empty zone.
  step([&] { bodies[0]->transform().SetPosition({-1, 0}); }, {"zone:TriggerEnter:b0"});
}

TEST_F(PhysicsTest, AnExceptionInOneReceiverDoesNotStopTheOthers) {
  struct Thrower : Behaviour {
    Thrower() : Behaviour(0) {}
    void OnTriggerEnter2D(Collider2D*) override { throw std::runtime_error("boom"); }
  };
  // Keeps the expected error text out of the test output. The setting is global, so it is switched
  // back on after the frame.
  Log::SetConsoleEcho(false);
  world.physics().SetGravity({0, 0});
  GameObject* zone = Zone("zone", {0, 0});
  // Added before the log so that the throwing receiver comes ahead of it on the same object. The
  // exception must neither escape from the frame nor cost the log its call.
  zone->AddComponent<Thrower>();
  Listen(zone);
  Body("body", {0, 0});
  Frames(1);
  Log::SetConsoleEcho(true);
  EXPECT_EQ(log, Strings{"zone:TriggerEnter:body"});
}

}  // namespace
}  // namespace physics_test
