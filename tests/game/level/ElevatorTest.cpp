/*
 * Rides the player and plain bodies between elevator stops, checking who is carried, when they are
 * released and how the doors show it. Trigger overlaps fill a stop's list of waiting persons, and
 * a press of Up sends those on the list to the stop that the registry holds for the next floor of
 * the building. The first arrival and the last leave raise the events that the fixture counts. A
 * body must therefore be placed and given some simulated time before a stop knows of it. The later
 * cases use the shipped stop template and measure its door leaves.
 */
#include <gtest/gtest.h>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/AttachObjects.h"
#include "game/core/ManagerEvents.h"
#include "game/level/ControllerElevator.h"
#include "game/level/Elevator.h"
#include "game/level/ElevatorDoors.h"
#include "tests/game/level/LevelTestSupport.h"

namespace {

using engine::KeyCode;
using Grimwick::ServiceLocator;
using Grimwick::Controller::ControllerElevator;
using Grimwick::Controller::Elevator;
using Grimwick::Manager::MyEventId;

// Building 0: stops on floors 0 and 1 at x = 2 (riders stand 2.3 below the pivot), the upper floor a
// slab whose top is at y = 5. Building 1 has a single stop.
std::string Building(const std::string& more = "") {
  // A stop's trigger is centred 1.2 below its pivot and is 2.2 high. For Stop0 that is 2.3 - 1.2 =
  // 1.1, so it covers y 0 to 2.2 and x 1.2 to 2.8, where someone on the ground stands. Stop1
  // covers the same area 5 units higher, just above the slab.
  return R"({"name": "Floor1", "tag": "land", "position": [2, 4.75], "components": [{"type": "BoxCollider2D", "size": [6, 0.5]}]},
    {"name": "Stop0", "tag": "elevator", "position": [2, 2.3], "components": [
      {"type": "BoxCollider2D", "size": [1.6, 2.2], "offset": [0, -1.2], "isTrigger": true},
      {"type": "Elevator", "buildingIndex": 0, "floorIndex": 0}]},
    {"name": "Stop1", "tag": "elevator", "position": [2, 7.3], "components": [
      {"type": "BoxCollider2D", "size": [1.6, 2.2], "offset": [0, -1.2], "isTrigger": true},
      {"type": "Elevator", "buildingIndex": 0, "floorIndex": 1}]},
    {"name": "Lone", "tag": "elevator", "position": [-10, 2.3], "components": [
      {"type": "BoxCollider2D", "size": [1.6, 2.2], "offset": [0, -1.2], "isTrigger": true},
      {"type": "Elevator", "buildingIndex": 1, "floorIndex": 0}]})" +
         more;
}

class ElevatorTest : public GrimwickTest::LevelWorldTest {
 protected:
  struct Counter {
    int calls = 0;
    void Hit() { ++calls; }
  };
  // The listeners are added before any level is played, so the very first arrival is counted too.
  ElevatorTest() {
    events = ServiceLocator::GetService<Grimwick::Manager::ManagerEvents>();
    events->AddListener(MyEventId::ShowBtnUpDown, engine::Callback::Bind(&shown, &Counter::Hit));
    events->AddListener(MyEventId::HideBtnUpDown, engine::Callback::Bind(&hidden, &Counter::Hit));
  }
  // The events service would otherwise keep callbacks into counters that are about to die. This
  // body runs before the members and the base class are destroyed, so both ends still exist here.
  ~ElevatorTest() override {
    events->RemoveListener(MyEventId::ShowBtnUpDown, engine::Callback::Bind(&shown, &Counter::Hit));
    events->RemoveListener(MyEventId::HideBtnUpDown, engine::Callback::Bind(&hidden, &Counter::Hit));
  }
  ControllerElevator& Registry() { return *ServiceLocator::GetService<ControllerElevator>(); }
  Elevator* Stop(const char* name) { return engine::GameObject::Find(name)->GetComponent<Elevator>(); }
  std::size_t Front(const char* name) { return Registry().GetPersonFront(Stop(name)).size(); }

  // A body that can interact (it carries an interactable list) but is no fighter. It floats and its
  // collider is a trigger: a rider that is not the player keeps its dynamic body and its collider,
  // which gravity and the upper floor would pull out of the glide.
  engine::GameObject* Walker(engine::Vector2 at, bool interacts = true) {
    // The two kinds of body are written under separate paths, so loading one never picks up the
    // contents of the other.
    const std::string path = interacts ? "Test/Walker" : "Test/Crate";
    std::filesystem::create_directories(root / "Test");
    // The collider is 1.6 high and raised by 0.8, which puts the body's origin at its feet: a
    // walker placed at y = 0 covers y 0 to 1.6.
    std::ofstream(root / (path + ".json"))
        << R"({"name": "Walker", "components": [
        {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0, "freezeRotation": true},
        {"type": "BoxCollider2D", "size": [0.5, 1.6], "offset": [0, 0.8], "isTrigger": true}],
      "children": [)" +
               std::string(interacts ? R"({"name": "Reach", "components": [{"type": "AttachObjects"}]})" : "") + "]}";
    engine::GameObject* w = engine::Template::Load(path)->Instantiate();
    // No frame runs between the creation and this move, so the body is not simulated at the
    // template's own place.
    w->transform().SetPosition(at);
    return w;
  }

  Grimwick::Manager::ManagerEvents* events = nullptr;
  Counter shown, hidden;
};

TEST_F(ElevatorTest, UpCarriesThePlayerToTheNextFloorFrozenHiddenAndReleasedAfter3_7s) {
  WriteLevel(1, Level(Building()));
  Play(1);
  Hold(KeyCode::RightArrow, 0.3f);
  Seconds(0.5f);
  ASSERT_GE(Front("Stop0"), 1u);
  EXPECT_EQ(shown.calls, 1);
  // The checks below fall 0.3, 1.3, 3.6 and 3.8 s after this press, so the last two enclose the
  // release at 3.7 s.
  Tap(KeyCode::R);
  EXPECT_FALSE(PlayerState().active) << "frozen at once";
  Seconds(0.3f);
  EXPECT_NEAR(PlayerController().transform().position().x, 2, 1e-3) << "aligned with the door";
  EXPECT_EQ(PlayerController().figure->SortingLayerName(), "door");
  Seconds(1.0f);
  EXPECT_EQ(PlayerController().figure->SortingLayerName(), "hide");
  const float midway = PlayerController().transform().position().y;
  // The ride goes from y = 0 to y = 5. These bounds rule out both a rider that has not left yet
  // and one that was put straight at the top.
  EXPECT_GT(midway, 0.3f);
  EXPECT_LT(midway, 4.7f) << "an eased glide, not a jump";
  Seconds(2.3f);
  EXPECT_FALSE(PlayerState().active);
  Seconds(0.2f);
  EXPECT_TRUE(PlayerState().active);
  EXPECT_NEAR(PlayerController().transform().position().y, 5, 0.05);
  // The release was about 0.1 s ago, so some 0.9 s of the one-second delay should be left. The
  // bound of 0.8 allows for a few frames.
  EXPECT_GT(PlayerState().delayDuration, 0.8f) << "cannot act for another second";
  Seconds(0.5f);
  EXPECT_NEAR(PlayerController().transform().position().y, 5, 0.05) << "stands on the upper floor";
  EXPECT_GE(Front("Stop1"), 1u);
  EXPECT_EQ(Front("Stop0"), 0u);
}

TEST_F(ElevatorTest, UpOnTheTopFloorAndOtherKeysDoNothing) {
  WriteLevel(1, Level(Building()));
  Play(1);
  engine::GameObject* w = Walker({-10, 0});
  Seconds(0.3f);
  ASSERT_EQ(Front("Lone"), 1u);
  Counter done;
  // Building 1 has no floor above this stop, and Interact is not a key that starts a ride. The
  // completion callback must stay silent in both cases.
  Stop("Lone")->OnAttach(Grimwick::InputKey::Up, engine::Callback::Bind(&done, &Counter::Hit));
  Stop("Lone")->OnAttach(Grimwick::InputKey::Interact, engine::Callback::Bind(&done, &Counter::Hit));
  // Longer than a whole ride of 3.7 s, so one started by mistake would have finished and been
  // counted.
  Seconds(4);
  EXPECT_EQ(done.calls, 0);
  EXPECT_NEAR(w->transform().position().x, -10, 0.01);
}

TEST_F(ElevatorTest, SecondStopOnAFloorIsNoDestinationButStillDeparts) {
  WriteLevel(1, Level(Building(R"(, {"name": "Twin", "tag": "elevator", "position": [8, 2.3], "components": [
      {"type": "BoxCollider2D", "size": [1.6, 2.2], "offset": [0, -1.2], "isTrigger": true},
      {"type": "Elevator", "buildingIndex": 0, "floorIndex": 0}]})")));
  Play(1);
  // Twin claims the same building and floor as Stop0, but the registry keeps Stop0, which the
  // level lists earlier.
  EXPECT_EQ(Registry().GetElevator(0, 0), Stop("Stop0"));
  // A floor above the top one and an unknown building both give null, which a caller has to
  // expect.
  EXPECT_EQ(Registry().GetElevator(0, 2), nullptr);
  EXPECT_EQ(Registry().GetElevator(5, 0), nullptr);
  engine::GameObject* w = Walker({8, 0});
  Seconds(0.3f);
  Counter done;
  // The ride looks up floor 1 of Twin's building and finds Stop1 at x = 2, so the walker is also
  // carried sideways, from x = 8.
  Stop("Twin")->OnAttach(Grimwick::InputKey::Up, engine::Callback::Bind(&done, &Counter::Hit));
  Seconds(3.8f);
  EXPECT_EQ(done.calls, 1);
  EXPECT_NEAR(w->transform().position().x, 2, 0.01) << "carried to the registered floor-1 stop";
  EXPECT_NEAR(w->transform().position().y, 5, 0.01);
}

TEST_F(ElevatorTest, DoorsOpenOnTheFirstArrivalCloseOnTheLastLeaveAndLateComersStay) {
  WriteLevel(1, Level(Building()));
  Play(1);
  // Two steps let the player's own overlap be noticed before the counters are cleared. What is
  // counted afterwards comes from the walkers at the lone stop.
  Steps(2);
  shown.calls = hidden.calls = 0;  // the player's attack zone reaches into the first stop's area
  engine::GameObject* a = Walker({-10.3f, 0});
  Seconds(0.2f);
  engine::GameObject* b = Walker({-9.7f, 0});
  Walker({-10, 0}, false);  // a body without an interactable list never counts
  Seconds(0.2f);
  // The second walker came to a stop that was already occupied, so it raised no second event.
  EXPECT_EQ(shown.calls, 1);
  EXPECT_EQ(Front("Lone"), 2u);
  // Moving the body away does not take it off the list by itself. The leave is noticed in the
  // frames that follow.
  a->transform().SetPosition({-20, 0, 0});
  Seconds(0.2f);
  EXPECT_EQ(hidden.calls, 0);
  b->transform().SetPosition({-20, 0, 0});
  Seconds(0.2f);
  EXPECT_EQ(hidden.calls, 1);

  // A ride takes who stood there at the press only.
  engine::GameObject* rider = Walker({2, 0});
  Seconds(0.2f);
  // The ride fixes its list of riders during this call, so the walker placed on the next line is
  // in the area but not on the ride. The empty callback shows that a ride needs nobody to report
  // to.
  Stop("Stop0")->OnAttach(Grimwick::InputKey::Up, engine::Callback());
  engine::GameObject* late = Walker({2.3f, 0});
  Seconds(4);
  EXPECT_NEAR(rider->transform().position().y, 5, 0.05);
  EXPECT_NEAR(late->transform().position().y, 0, 0.05);
}

// The shipped stop on floors 0 and 1 of building 0 at x = 2.
std::string ShippedStops() {
  // The geometry matches the first building above, but trigger, door leaves and animator come from
  // the template. Only the building and floor numbers are overridden, since they tell the two
  // stops apart.
  return R"({"name": "Floor1", "tag": "land", "position": [2, 4.75], "components": [{"type": "BoxCollider2D", "size": [6, 0.5]}]},
    {"template": "Prefab/Level/ElevatorStop", "name": "Stop0", "position": [2, 2.3],
     "overrides": {"components": {"Elevator": {"buildingIndex": 0, "floorIndex": 0}}}},
    {"template": "Prefab/Level/ElevatorStop", "name": "Stop1", "position": [2, 7.3],
     "overrides": {"components": {"Elevator": {"buildingIndex": 0, "floorIndex": 1}}}})";
}

class ElevatorDoorsTest : public ElevatorTest {
 protected:
  Grimwick::Controller::ElevatorDoors& Doors(const char* stop) {
    return *Stop(stop)->gameObject()->GetComponent<Grimwick::Controller::ElevatorDoors>();
  }
  // How the stop's two leaves stand: each one's width share and its centre in the stop's frame.
  struct Look {
    float leftScale, leftX, rightScale, rightX;
  };
  // Local values are read, so the same numbers hold for a stop on either floor.
  Look Leaves(const char* stop) {
    const engine::Transform& l = Doors(stop).left->transform();
    const engine::Transform& r = Doors(stop).right->transform();
    return {l.localScale().x, l.localPosition().x, r.localScale().x, r.localPosition().x};
  }
  // A full leaf is 0.69 wide. Centred at -0.355 the left one reaches from -0.7 to -0.01, and the
  // right one mirrors it, which leaves a gap of 0.02 in the middle.
  void ExpectClosed(const char* stop) {
    const Look look = Leaves(stop);
    EXPECT_NEAR(look.leftScale, 1, 1e-4) << stop;
    EXPECT_NEAR(look.leftX, -0.355f, 1e-4) << stop;
    EXPECT_NEAR(look.rightScale, 1, 1e-4) << stop;
    EXPECT_NEAR(look.rightX, 0.355f, 1e-4) << stop;
  }
  // Folded to 12 % of their width against the frame's sides (the leaves' outer edges at -0.7 and 0.7).
  void ExpectOpen(const char* stop) {
    const Look look = Leaves(stop);
    EXPECT_NEAR(look.leftScale, 0.12f, 1e-4) << stop;
    // The outer edge stays at -0.7 while the leaf narrows, so its centre has to move outwards:
    // 0.69 * 0.12 / 2 = 0.0414 puts it at -0.6586. Scaling without this shift would leave the leaf
    // hanging in the doorway.
    EXPECT_NEAR(look.leftX, -0.7f + 0.69f * 0.12f / 2, 1e-4) << stop;
    EXPECT_NEAR(look.rightScale, 0.12f, 1e-4) << stop;
    EXPECT_NEAR(look.rightX, 0.7f - 0.69f * 0.12f / 2, 1e-4) << stop;
  }
};

TEST_F(ElevatorDoorsTest, LeavesSlideOpenOnTheFirstArrivalAndShutWhenTheLastOneLeaves) {
  WriteLevel(1, Level(ShippedStops()));
  Play(1);
  ExpectClosed("Stop1");
  engine::GameObject* a = Walker({2.2f, 5});
  // Short enough to catch the leaves on their way, which the checks for values between shut and
  // open rely on.
  Seconds(0.2f);
  EXPECT_EQ(Stop("Stop1")->gameObject()->GetComponent<engine::Animator>()->currentStateName(), "open");
  const Look midway = Leaves("Stop1");
  EXPECT_GT(midway.leftScale, 0.12f);
  EXPECT_LT(midway.leftScale, 1) << "sliding, not snapped";
  EXPECT_LT(midway.leftX, -0.355f);
  EXPECT_GT(midway.rightX, 0.355f);
  engine::GameObject* b = Walker({1.8f, 5});
  Seconds(0.4f);
  ExpectOpen("Stop1");
  a->transform().SetPosition({-20, 5, 0});
  // Time enough for the doors to shut if the first leave had closed them. The second walker must
  // keep them open.
  Seconds(0.6f);
  ExpectOpen("Stop1");
  b->transform().SetPosition({-20, 5, 0});
  Seconds(0.6f);
  ExpectClosed("Stop1");
}

TEST_F(ElevatorDoorsTest, PlayersRideShutsTheDoorsBehindItAndOpensThemWhereItArrives) {
  WriteLevel(1, Level(ShippedStops()));
  Play(1);
  Hold(KeyCode::RightArrow, 0.3f);
  Seconds(1.0f);
  ExpectOpen("Stop0");
  ExpectClosed("Stop1");
  Tap(KeyCode::R);
  Seconds(0.8f);
  ExpectClosed("Stop0");  // the rider stepped in and its collider is off
  ExpectClosed("Stop1");
  // This makes 0.8 + 3.6 = 4.4 s since the press: the ride releases its rider at 3.7 s, and the
  // rest lets the upper doors finish sliding.
  Seconds(3.6f);
  ExpectOpen("Stop1");  // the rider, released there, walks out
}

}  // namespace
