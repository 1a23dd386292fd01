#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Grimwick::Controller {

class Elevator;

// The registry of elevator stops by building and floor, and of who stands in front of each stop. A plain
// service made once at start-up; stops register when they become live and leave when destroyed, so only
// the current level's stops are found.
class ControllerElevator {
 public:
  using Persons = std::vector<engine::Ref<engine::GameObject>>;

  ControllerElevator() = default;

  // The first stop registered for a floor keeps it; a later one for the same floor is not listed.
  void Subscribe(Elevator* self);
  // Also forgets the stop's front and inside lists: a stop made later at the same address must not
  // inherit who stood at the destroyed one.
  void Unsubscribe(Elevator* self);
  // Duplicates are kept: a character with two colliders in the area is listed twice.
  void AddPersonFront(Elevator* self, engine::GameObject* person);
  // Removes one occurrence.
  void RemovePersonFront(Elevator* self, engine::GameObject* person);
  void AddPersonInside(Elevator* self, engine::GameObject* person);
  void RemovePersonInside(Elevator* self, engine::GameObject* person);
  // Empties the buildings and the inside lists; the front lists stay.
  void Clear();

  Elevator* GetElevator(std::int32_t buildingIndex, std::int32_t floorIndex) const;
  // An empty list for a stop that has none.
  const Persons& GetPersonFront(Elevator* elevator) const;
  const Persons& GetPersonInside(Elevator* elevator) const;

  const std::map<std::int32_t, std::vector<Elevator*>>& elevators() const { return _elevators; }

 private:
  static constexpr std::size_t kPersonsRoom = 8;

  static void Remove(std::unordered_map<Elevator*, Persons>& lists, Elevator* self, engine::GameObject* person);

  std::map<std::int32_t, std::vector<Elevator*>> _elevators;
  std::unordered_map<Elevator*, Persons> _personFront;
  std::unordered_map<Elevator*, Persons> _personInside;
};

}  // namespace Grimwick::Controller
