/*
 * Keeps a list of the characters in the door's trigger area and moves them all to the exit on
 * request. `persons` and `_colliders` run in parallel: entry i of one belongs to entry i of the
 * other, so both must grow and shrink together. The first arrival shows the door open and the last
 * departure shows it closed, each raising an event for the interact button.
 */
#include "game/level/Door.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/BoxSprite.h"
#include "engine/templates/FieldReader.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/level/Interactor.h"
#include "game/level/LevelSound.h"

namespace Grimwick::BehaviorItems {

namespace {
// Without a registered ManagerEvents the event is dropped, and the door still works.
void Raise(Manager::MyEventId id) {
  if (auto* events = ServiceLocator::TryGet<Manager::ManagerEvents>()) {
    events->DispatcherListener(id);
  }
}
}  // namespace

void Door::ReadFields(engine::FieldReader& fields) {
  fields.ReadObject("exitDoor", exitDoor);
  fields.ReadComponent("doorSprite", doorSprite);
  fields.Read("spriteOpen", spriteOpen);
  fields.Read("spriteClose", spriteClose);
  openAudioClip = Controller::LevelSound::Read(fields, "openAudioClip");
}

void Door::Start() {
  persons.reserve(4);
  _colliders.reserve(4);
  // Someone may already be listed by the time Start runs; the door then keeps its open look.
  if (persons.empty()) Show(spriteClose);
}

void Door::Show(const engine::Color& color) {
  if (engine::BoxSprite* sprite = doorSprite.Get()) sprite->color = color;
}

void Door::OnTriggerEnter2D(engine::Collider2D* other) {
  engine::GameObject* person = Controller::Interactor::Person(other);
  if (!person) return;
  auto it = std::find(persons.begin(), persons.end(), person);
  if (it != persons.end()) {
    // A further collider of a listed character only raises its count. A body with two colliders
    // goes to 1, then 2, and the door opens and sounds once.
    _colliders[static_cast<std::size_t>(it - persons.begin())] += 1;
    return;
  }
  persons.emplace_back(person);
  _colliders.push_back(1);
  if (persons.size() == 1) {
    Show(spriteOpen);
    Controller::LevelSound::PlayOnce(openAudioClip);
    Raise(Manager::MyEventId::ShowEffectBtnInteract);
  }
}

void Door::OnTriggerExit2D(engine::Collider2D* other) {
  engine::GameObject* object = Controller::Interactor::BodyObject(other);
  if (!object) return;
  // The list decides who counts here, not Person as on entry, so an object that was never listed
  // drops out at this lookup.
  auto it = std::find(persons.begin(), persons.end(), object);
  if (it == persons.end()) return;
  // Worked out before the erase below, which invalidates the iterator, because the same position
  // must go from both lists.
  const auto index = static_cast<std::size_t>(it - persons.begin());
  // A character stays in front while any of its colliders is still in the area.
  if (--_colliders[index] > 0) return;
  persons.erase(it);
  _colliders.erase(_colliders.begin() + static_cast<std::ptrdiff_t>(index));
  if (persons.empty()) {
    Show(spriteClose);
    Raise(Manager::MyEventId::HideEffectBtnInteract);
  }
}

// The key is ignored. Without an exit nobody moves, yet the callback and the camera event still
// follow.
void Door::OnAttach(InputKey /*inputKey*/, engine::Callback callbackComplete) {
  engine::GameObject* exit = exitDoor.Get();
  if (exit) {
    // An exit at (10, 6) puts everyone at (10, 2), all on the same point.
    const engine::Vector3 out = exit->transform().position() + engine::Vector3{0, -kExitDrop, 0};
    // The moved characters leave this door's area, and its leave rule takes them off the list.
    for (const auto& ref : persons) {
      if (engine::GameObject* person = ref.Get()) person->transform().SetPosition(out);
    }
  }
  // Runs after the move, so the caller finds the characters at their new place.
  if (callbackComplete && callbackComplete.OwnerAlive()) callbackComplete();
  Raise(Manager::MyEventId::ForceUpdateCameraPosition);
}

}  // namespace Grimwick::BehaviorItems
