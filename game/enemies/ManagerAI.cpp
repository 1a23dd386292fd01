/*
 * Keeps a list of enemies and, while a game is playing, switches their objects on or off by
 * distance to the player. Enemies enter through AddAI; the frame of entry, kept in a parallel
 * list, lets PrepareForNewGame tell old entries from new ones. Nothing is switched until that
 * method has set playing and found a player.
 */
#include "game/enemies/ManagerAI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerPlayer.h"
#include "game/core/ServiceLocator.h"

namespace Grimwick::Manager {

namespace {
constexpr std::size_t kRoom = 64;
}

void ManagerAI::ReadFields(engine::FieldReader& fields) { fields.Read("prepareOnStart", prepareOnStart); }

void ManagerAI::Awake() {
  ServiceLocator::AddService(this);
  _listAi.reserve(kRoom);
  _registeredIn.reserve(kRoom);
}

void ManagerAI::Start() {
  if (prepareOnStart) PrepareForNewGame();
}

void ManagerAI::OnDestroy() { ServiceLocator::RemoveService(this); }

void ManagerAI::AddAI(BehaviorBase::CharacterState& characterState) {
  _listAi.emplace_back(&characterState);
  _registeredIn.push_back(engine::Time::frameCount());
}

void ManagerAI::RemoveAt(std::size_t index) {
  // Both lists must lose the same index, or later entries would be paired with the wrong frame.
  _listAi.erase(_listAi.begin() + static_cast<std::ptrdiff_t>(index));
  _registeredIn.erase(_registeredIn.begin() + static_cast<std::ptrdiff_t>(index));
}

void ManagerAI::PrepareForNewGame() {
  std::int64_t now = engine::Time::frameCount();
  for (std::size_t i = _listAi.size(); i-- > 0;) {
    // Called in frame 500, this drops an enemy registered in 480 and keeps one from 500. Walking
    // backwards keeps the indices still to visit valid.
    if (_registeredIn[i] < now) RemoveAt(i);
  }
  controllerPlayer = ServiceLocator::TryGet<Controller::ControllerPlayer>();
  playing = true;
}

void ManagerAI::UpdateNew() {
  if (!playing || !controllerPlayer) return;
  engine::Vector3 p = controllerPlayer->transform().position();
  for (const auto& ref : _listAi) {
    BehaviorBase::CharacterState* enemy = ref.Get();
    if (!enemy || enemy->Health() <= 0) continue;
    engine::Vector3 e = enemy->transform().position();
    bool near = std::hypot(e.x - p.x, e.y - p.y) < kActiveDistance;
    engine::GameObject* object = enemy->gameObject();
    if (near != object->activeSelf()) object->SetActive(near);
  }
  // Removal has its own pass because erasing inside the loop above would invalidate its iterators.
  for (std::size_t i = _listAi.size(); i-- > 0;) {
    BehaviorBase::CharacterState* enemy = _listAi[i].Get();
    if (!enemy || enemy->Health() <= 0) RemoveAt(i);
  }
}

}  // namespace Grimwick::Manager
