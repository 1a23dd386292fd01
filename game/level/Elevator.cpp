#include "game/level/Elevator.h"

#include <algorithm>
#include <memory>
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

namespace Grimwick::Controller {

namespace {

void Raise(Manager::MyEventId id) {
  if (ServiceLocator::ServiceAvailable<Manager::ManagerEvents>()) {
    ServiceLocator::GetService<Manager::ManagerEvents>()->DispatcherListener(id);
  }
}

// What one ride keeps between its steps.
struct Ride {
  std::vector<engine::Ref<engine::GameObject>> riders;
  engine::Vector3 door;
  engine::Vector3 travel;
  engine::Callback callbackComplete;

  template <class F>
  void EachPlayer(F&& f) const {
    for (const auto& ref : riders) {
      if (engine::GameObject* o = ref.Get()) {
        if (auto* player = o->GetComponent<ControllerPlayer>()) f(*player);
      }
    }
  }
};

}  // namespace

void Elevator::ReadFields(engine::FieldReader& fields) {
  fields.Read("buildingIndex", buildingIndex);
  fields.Read("floorIndex", floorIndex);
}

void Elevator::Start() {
  _registry = ServiceLocator::GetService<ControllerElevator>();
  _animator = gameObject()->GetComponent<engine::Animator>();
  _registry->Subscribe(this);
}

void Elevator::OnDestroy() {
  if (_registry && ServiceLocator::ServiceAvailable<ControllerElevator>() &&
      ServiceLocator::GetService<ControllerElevator>() == _registry) {
    _registry->Unsubscribe(this);
  }
}

void Elevator::OnTriggerEnter2D(engine::Collider2D* other) {
  engine::GameObject* person = Interactor::Person(other);
  if (!person || !_registry) return;
  _registry->AddPersonFront(this, person);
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
  if (before > 0 && _registry->GetPersonFront(this).empty()) {
    if (_animator) _animator->SetTrigger(Close);
    Raise(Manager::MyEventId::HideBtnUpDown);
  }
}

void Elevator::OnAttach(InputKey inputKey, engine::Callback callbackComplete) {
  if (inputKey == InputKey::Down) ElevatorMove(floorIndex - 1, std::move(callbackComplete));
  if (inputKey == InputKey::Up) ElevatorMove(floorIndex + 1, std::move(callbackComplete));
}

void Elevator::ElevatorMove(std::int32_t floor, engine::Callback callbackComplete) {
  if (!_registry) return;
  Elevator* target = _registry->GetElevator(buildingIndex, floor);
  if (!target) return;

  auto ride = std::make_shared<Ride>();
  // Taken now: whoever arrives later stays behind. A character listed twice (two colliders in the
  // area) rides once, or it would be carried twice the distance.
  for (const auto& ref : _registry->GetPersonFront(this)) {
    if (ref.Get() && std::find(ride->riders.begin(), ride->riders.end(), ref) == ride->riders.end()) {
      ride->riders.push_back(ref);
    }
  }
  const engine::Vector3 here = transform().position();
  ride->door = here + engine::Vector3{0, -kDoorDrop, 0};
  ride->travel = target->transform().position() - here;
  ride->callbackComplete = std::move(callbackComplete);
  for (const auto& ref : ride->riders) {
    if (auto* state = ref->GetComponent<BehaviorBase::CharacterState>()) state->active = false;
    // Frozen means still: a fighter caught mid-run would otherwise keep its speed, and a kinematic
    // body keeps moving at it through the whole ride.
    if (auto* body = ref->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
  }

  auto* invoke = ServiceLocator::GetService<Manager::ManagerInvoke>();
  engine::GameObject* worker = gameObject();
  float at = kEnterDoor;
  invoke->Invoke(at, std::function<void()>([ride] {
                   ride->EachPlayer([](ControllerPlayer& p) {
                     p.ConfigPlayer(999, false, engine::RigidbodyType2D::Kinematic);
                     p.SetSortingLayer("door", 1);
                   });
                   for (const auto& ref : ride->riders) {
                     if (engine::GameObject* o = ref.Get()) o->transform().SetPosition(ride->door);
                   }
                 }),
                 worker);
  at += kStartGlide;
  invoke->Invoke(at, std::function<void()>([ride] {
                   ride->EachPlayer([](ControllerPlayer& p) { p.SetSortingLayer("hide", 0); });
                   for (const auto& ref : ride->riders) engine::TweenMove::MoveBy(ref.Get(), ride->travel, kGlide);
                 }),
                 worker);
  at += kGlide;
  invoke->Invoke(at, std::function<void()>([ride] {
                   ride->EachPlayer([](ControllerPlayer& p) {
                     p.ConfigPlayer(999, true, engine::RigidbodyType2D::Kinematic);
                     p.SetSortingLayer("door", 1);
                   });
                 }),
                 worker);
  at += kLeaveDoor;
  invoke->Invoke(at, std::function<void()>([ride] {
                   ride->EachPlayer([](ControllerPlayer& p) {
                     p.ConfigPlayer(1, true, engine::RigidbodyType2D::Dynamic);
                     p.SetSortingLayer("player", 0);
                   });
                   for (const auto& ref : ride->riders) {
                     if (engine::GameObject* o = ref.Get()) {
                       if (auto* state = o->GetComponent<BehaviorBase::CharacterState>()) state->active = true;
                     }
                   }
                   if (ride->callbackComplete && ride->callbackComplete.OwnerAlive()) ride->callbackComplete();
                 }),
                 worker);
}

}  // namespace Grimwick::Controller
