/*
 * Carries the characters in front of one stop to another stop of the same building. The trigger
 * methods report arrivals and departures to the shared ControllerElevator, which holds the list
 * for each stop. OnAttach turns a key into a floor, and ElevatorMove copies the list into a Ride
 * and schedules its steps: EnterDoor, StartGlide, ReachDoor, Release. The stop owns its rides, and
 * the scheduled callbacks point into them, so a ride must stay put and unchanged until Release.
 */
#include "game/level/Elevator.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/TweenMove.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerPlayer.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerElevator.h"
#include "game/level/Interactor.h"
#include "game/level/LevelSound.h"

namespace Grimwick::Controller {

namespace {

void Raise(Manager::MyEventId id) {
  if (auto* events = ServiceLocator::TryGet<Manager::ManagerEvents>()) {
    events->DispatcherListener(id);
  }
}

}  // namespace

// One ride from this stop: its riders and where they go, and its four steps (Callback::Bind on them
// allocates nothing, and a stop reuses its finished rides).
struct Elevator::Ride {
  std::vector<engine::Ref<engine::GameObject>> riders;
  engine::Vector3 door;
  // The offset between the two stops, not a destination: added to `door` it gives the same spot at
  // the target stop.
  engine::Vector3 travel;
  engine::Callback callbackComplete;
  // True from ElevatorMove until Release. A busy ride must not be reused, since its pending steps
  // still read these fields.
  bool busy = false;

  template <class F>
  void EachPlayer(F&& f) const {
    // Skips riders that are gone and riders without a ControllerPlayer. Body type and sorting
    // layer thus change for players only; other riders are just frozen and moved.
    for (const auto& ref : riders) {
      if (engine::GameObject* o = ref.Get()) {
        if (auto* player = o->GetComponent<ControllerPlayer>()) f(*player);
      }
    }
  }

  void EnterDoor() {
    EachPlayer([](ControllerPlayer& p) {
      // Kinematic, so gravity does not pull the player out of the door during the ride.
      p.ConfigPlayer(999, false, engine::RigidbodyType2D::Kinematic);
      p.SetSortingLayer("door", 1);
    });
    for (const auto& ref : riders) {
      if (engine::GameObject* o = ref.Get()) o->transform().SetPosition(door);
    }
  }
  void StartGlide() {
    EachPlayer([](ControllerPlayer& p) { p.SetSortingLayer("hide", 0); });
    for (const auto& ref : riders) engine::TweenMove::MoveBy(ref.Get(), travel, kGlide);
  }
  void ReachDoor() {
    EachPlayer([](ControllerPlayer& p) {
      // The second argument turns back to true on arrival, but the body stays kinematic until
      // Release.
      p.ConfigPlayer(999, true, engine::RigidbodyType2D::Kinematic);
      p.SetSortingLayer("door", 1);
    });
  }
  void Release() {
    EachPlayer([](ControllerPlayer& p) {
      p.ConfigPlayer(1, true, engine::RigidbodyType2D::Dynamic);
      p.SetSortingLayer("player", 0);
    });
    for (const auto& ref : riders) {
      if (engine::GameObject* o = ref.Get()) {
        // Undoes the freeze that ElevatorMove put on the riders.
        if (auto* state = o->GetComponent<BehaviorBase::CharacterState>()) state->active = true;
      }
    }
    // The ride is freed and its callback taken out before the callback runs. The callback may
    // start another ride from this stop, which can pick this same Ride and fill in a new
    // callbackComplete.
    busy = false;
    engine::Callback done = callbackComplete;
    callbackComplete = engine::Callback();
    if (done && done.OwnerAlive()) done();
  }
};

Elevator::Elevator() : MyMonoBehavior(0) {}

// Defined here, where Ride is complete: the header only declares it, and destroying the
// unique_ptrs needs the full type.
Elevator::~Elevator() = default;

void Elevator::ReadFields(engine::FieldReader& fields) {
  fields.Read("buildingIndex", buildingIndex);
  fields.Read("floorIndex", floorIndex);
  moveAudioClip = Controller::LevelSound::Read(fields, "moveAudioClip");
}

void Elevator::Start() {
  _registry = ServiceLocator::GetService<ControllerElevator>();
  _animator = gameObject()->GetComponent<engine::Animator>();
  // Makes this stop known to the registry that ElevatorMove searches for a target. Before Start
  // `_registry` is null, and the trigger methods and ElevatorMove return early.
  _registry->Subscribe(this);
  // One ride ready before play: the first press of up or down reuses it instead of building it.
  if (_rides.empty()) NewRide();
}

Elevator::Ride* Elevator::NewRide() {
  _rides.reserve(kRidesRoom);
  // Each ride is its own allocation, so growing the vector past kRidesRoom moves only the pointers
  // and callbacks bound to a Ride stay valid.
  _rides.push_back(std::make_unique<Ride>());
  Ride* ride = _rides.back().get();
  ride->riders.reserve(4);
  return ride;
}

void Elevator::OnDestroy() {
  // The registry may have been removed or replaced before this stop goes, so the stored pointer is
  // used only if the locator still returns the same one.
  if (_registry && ServiceLocator::ServiceAvailable<ControllerElevator>() &&
      ServiceLocator::GetService<ControllerElevator>() == _registry) {
    _registry->Unsubscribe(this);
  }
}

void Elevator::OnTriggerEnter2D(engine::Collider2D* other) {
  engine::GameObject* person = Interactor::Person(other);
  if (!person || !_registry) return;
  _registry->AddPersonFront(this, person);
  // Counted after adding, so only the entry that makes the list one long opens the doors.
  if (_registry->GetPersonFront(this).size() == 1) {
    if (_animator) _animator->SetTrigger(Open);
    Raise(Manager::MyEventId::ShowBtnUpDown);
  }
}

void Elevator::OnTriggerExit2D(engine::Collider2D* other) {
  engine::GameObject* person = Interactor::Person(other);
  if (!person || !_registry) return;
  const std::size_t before = _registry->GetPersonFront(this).size();
  _registry->RemovePersonFront(this, person);
  // Compares the list before and after, so the doors close only when this exit empties it. An exit
  // with nobody listed triggers nothing.
  if (before > 0 && _registry->GetPersonFront(this).empty()) {
    if (_animator) _animator->SetTrigger(Close);
    Raise(Manager::MyEventId::HideBtnUpDown);
  }
}

// From floor 2, Down asks for floor 1 and Up for floor 3. Other keys do nothing, and their
// callback is not run.
void Elevator::OnAttach(InputKey inputKey, engine::Callback callbackComplete) {
  if (inputKey == InputKey::Down) ElevatorMove(floorIndex - 1, std::move(callbackComplete));
  if (inputKey == InputKey::Up) ElevatorMove(floorIndex + 1, std::move(callbackComplete));
}

void Elevator::ElevatorMove(std::int32_t floor, engine::Callback callbackComplete) {
  if (!_registry) return;
  Elevator* target = _registry->GetElevator(buildingIndex, floor);
  // No stop on that floor, as with Up at the top: the press ends here with nobody frozen, and the
  // callback is not run.
  if (!target) return;

  Ride* ride = nullptr;
  for (const auto& r : _rides) {
    // Any idle ride will do. A new one is built only when all are still under way, as when a
    // second group leaves before the first is released.
    if (!r->busy) ride = r.get();
  }
  if (!ride) ride = NewRide();
  ride->busy = true;
  ride->riders.clear();
  // Taken now: whoever arrives later stays behind. A character listed twice (two colliders in the
  // area) rides once, or it would be carried twice the distance.
  for (const auto& ref : _registry->GetPersonFront(this)) {
    if (ref.Get() && std::find(ride->riders.begin(), ride->riders.end(), ref) == ride->riders.end()) {
      ride->riders.push_back(ref);
    }
  }
  const engine::Vector3 here = transform().position();
  ride->door = here + engine::Vector3{0, -kDoorDrop, 0};
  // From a stop at (5, 0) to one at (5, 8), `door` is (5, -2.3) and `travel` is (0, 8), so riders
  // end at (5, 5.7), which is 2.3 below the target.
  ride->travel = target->transform().position() - here;
  ride->callbackComplete = std::move(callbackComplete);
  Controller::LevelSound::PlayOnce(moveAudioClip);
  for (const auto& ref : ride->riders) {
    if (auto* state = ref->GetComponent<BehaviorBase::CharacterState>()) state->active = false;
    // Frozen means still: a fighter caught mid-run would otherwise keep its speed, and a kinematic
    // body keeps moving at it through the whole ride.
    if (auto* body = ref->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
  }

  auto* invoke = ServiceLocator::GetService<Manager::ManagerInvoke>();
  engine::GameObject* worker = gameObject();
  const std::string id = Manager::InvokeData::kNoId;
  // Each delay counts from the press, so the step lengths are summed: 0.2, 0.95, 2.95 and 3.7 s.
  // ReachDoor comes kGlide after StartGlide, just as long as the tween runs.
  float at = kEnterDoor;
  invoke->Invoke(at, engine::Callback::Bind(ride, &Ride::EnterDoor), worker, id);
  at += kStartGlide;
  invoke->Invoke(at, engine::Callback::Bind(ride, &Ride::StartGlide), worker, id);
  at += kGlide;
  invoke->Invoke(at, engine::Callback::Bind(ride, &Ride::ReachDoor), worker, id);
  at += kLeaveDoor;
  invoke->Invoke(at, engine::Callback::Bind(ride, &Ride::Release), worker, id);
}

}  // namespace Grimwick::Controller
