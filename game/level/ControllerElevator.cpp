/*
 * Finds elevator stops by building and floor, and tracks the characters in front of and inside
 * each one. Subscribe and Unsubscribe bracket a stop's time in the registry, and the add and
 * remove calls in between edit its lists. Stops are held as plain pointers that are not owned
 * here, so a stop has to unsubscribe before it is destroyed.
 */
#include "game/level/ControllerElevator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/level/Elevator.h"

namespace Grimwick::Controller {

namespace {
// The getters return references, so a stop without a list needs an empty one that outlives the
// call.
const ControllerElevator::Persons kNobody;
}

void ControllerElevator::Subscribe(Elevator* self) {
  if (!self) return;
  std::vector<Elevator*>& stops = _elevators[self->BuildingIndex()];
  const bool taken = std::any_of(stops.begin(), stops.end(),
                                 [self](const Elevator* e) { return e->FloorIndex() == self->FloorIndex(); });
  // A stop refused here because its floor is taken still gets its own person lists below.
  if (!taken) stops.push_back(self);
  // The lists of who stands at and in this stop, with room, before anyone steps up during play.
  _personFront[self].reserve(kPersonsRoom);
  _personInside[self].reserve(kPersonsRoom);
}

void ControllerElevator::Unsubscribe(Elevator* self) {
  if (!self) return;
  // Looks the building up with find, since operator[] would add an empty entry for an unknown
  // building.
  if (auto it = _elevators.find(self->BuildingIndex()); it != _elevators.end()) {
    auto& stops = it->second;
    stops.erase(std::remove(stops.begin(), stops.end(), self), stops.end());
  }
  _personFront.erase(self);
  _personInside.erase(self);
}

void ControllerElevator::AddPersonFront(Elevator* self, engine::GameObject* person) {
  _personFront[self].emplace_back(person);
}

void ControllerElevator::RemovePersonFront(Elevator* self, engine::GameObject* person) {
  Remove(_personFront, self, person);
}

void ControllerElevator::AddPersonInside(Elevator* self, engine::GameObject* person) {
  _personInside[self].emplace_back(person);
}

void ControllerElevator::RemovePersonInside(Elevator* self, engine::GameObject* person) {
  Remove(_personInside, self, person);
}

// Shared by the front and inside lists. An unknown stop or person is ignored, and only the first
// match goes: a person listed twice is still listed once afterwards.
void ControllerElevator::Remove(std::unordered_map<Elevator*, Persons>& lists, Elevator* self,
                                engine::GameObject* person) {
  auto it = lists.find(self);
  if (it == lists.end()) return;
  auto& persons = it->second;
  auto found = std::find(persons.begin(), persons.end(), person);
  if (found != persons.end()) persons.erase(found);
}

void ControllerElevator::Clear() {
  _elevators.clear();
  _personInside.clear();
}

Elevator* ControllerElevator::GetElevator(std::int32_t buildingIndex, std::int32_t floorIndex) const {
  auto it = _elevators.find(buildingIndex);
  if (it == _elevators.end()) return nullptr;
  for (Elevator* e : it->second) {
    if (e->FloorIndex() == floorIndex) return e;
  }
  return nullptr;
}

const ControllerElevator::Persons& ControllerElevator::GetPersonFront(Elevator* elevator) const {
  // find leaves the map unchanged. The reference returned follows later additions and removals,
  // and must not be kept past the stop's Unsubscribe.
  auto it = _personFront.find(elevator);
  return it == _personFront.end() ? kNobody : it->second;
}

const ControllerElevator::Persons& ControllerElevator::GetPersonInside(Elevator* elevator) const {
  auto it = _personInside.find(elevator);
  return it == _personInside.end() ? kNobody : it->second;
}

}  // namespace Grimwick::Controller
