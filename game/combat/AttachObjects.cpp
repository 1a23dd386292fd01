/*
 * Keeps a list of the tagged objects that have entered the character's trigger and passes a key
 * press on to those that implement IAttach. Trigger enter and exit maintain the list,
 * OnAttackToObjects walks a copy of it, and UpdateNew runs down the pause that follows each press
 * let through.
 */
#include "game/combat/AttachObjects.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/CharacterState.h"
#include "game/combat/IAttach.h"

namespace Grimwick::BehaviorBase {

void AttachObjects::ReadFields(engine::FieldReader& fields) {
  fields.Read("objectTags", objectTags);
  fields.ReadComponent("characterState", characterState);
}

void AttachObjects::Awake() {
  if (!characterState) characterState = gameObject()->GetComponentInParent<CharacterState>();
  // A door, an elevator stop and a prop or two in reach at once; room made before play.
  _listObjects.reserve(kRoom);
  _walk.reserve(kRoom);
}

bool AttachObjects::Tagged(const engine::GameObject& object) const {
  return std::any_of(objectTags.begin(), objectTags.end(),
                     [&object](const std::string& tag) { return object.CompareTag(tag); });
}

void AttachObjects::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  engine::GameObject* object = other->gameObject();
  if (!Tagged(*object)) return;
  // An object with several colliders can enter several times; listing it once means one press
  // reaches it once.
  if (std::find(_listObjects.begin(), _listObjects.end(), object) == _listObjects.end()) {
    _listObjects.emplace_back(object);
  }
}

void AttachObjects::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other) return;
  engine::GameObject* object = other->gameObject();
  if (!Tagged(*object)) return;
  auto it = std::find(_listObjects.begin(), _listObjects.end(), object);
  if (it != _listObjects.end()) _listObjects.erase(it);
}

bool AttachObjects::OnAttackToObjects(InputKey inputKey, const engine::Callback& completedCallback) {
  CharacterState* state = characterState.Get();
  // Without a character state only the pause counts.
  if (antiSpam > 0 || (state && state->delayDuration > 0)) return false;
  // A copy: an object may leave reach (a door moves the character) while it acts.
  _walk = _listObjects;
  bool given = false;
  for (const auto& ref : _walk) {
    engine::GameObject* object = ref.Get();
    // The reference reads null once its object is destroyed, which an earlier OnAttach in this
    // loop may have caused.
    if (!object) continue;
    if (auto* attach = object->GetComponent<IAttach>()) {
      attach->OnAttach(inputKey, completedCallback);
      given = true;
    }
  }
  _walk.clear();
  // The pause starts even when nothing took the key, so a false result can mean a refused press or
  // no taker.
  antiSpam = kAntiSpam;
  return given;
}

void AttachObjects::UpdateNew() { antiSpam -= engine::Time::deltaTime(); }

}  // namespace Grimwick::BehaviorBase
