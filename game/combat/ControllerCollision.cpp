/*
 * Sorts trigger contacts into three kinds: a bullet goes straight to this fighter's own damage
 * receiver, a collider with a body is traced to that character's receiver, and a collider without
 * one is treated as a prop. The last two go through Enter, which lists the target in `_data` and
 * tells the attack behaviour about newcomers. Exits count the entry down and drop it at zero.
 */
#include "game/combat/ControllerCollision.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/templates/FieldReader.h"
#include "game/combat/AttackBehavior.h"
#include "game/combat/IBullet.h"
#include "game/combat/ITakeDamage.h"
#include "game/combat/TakeDamageBehavior.h"

namespace Grimwick::Controller {

namespace {
// ITakeDamage is a plain interface, so the life token is reached by a cast across to
// engine::Object; a target that is no Object gets a null token.
std::shared_ptr<engine::LifeToken> LifeOf(ITakeDamage* target) {
  if (auto* object = dynamic_cast<engine::Object*>(target)) return object->Life();
  return nullptr;
}
}  // namespace

void ControllerCollision::ReadFields(engine::FieldReader& fields) { fields.ReadObject("rootObject", rootObject); }

void ControllerCollision::Awake() { _data.reserve(kTableRoom); }

// Looks the components up once and keeps the result even when it is null, so callers still have to
// test `_takeDamage` and `_attack`.
bool ControllerCollision::Links() {
  if (_linked) return true;
  engine::GameObject* root = rootObject.Get();
  if (!root) {
    engine::Transform* t = &transform();
    while (t->parent()) t = t->parent();
    root = t->gameObject();
  }
  _takeDamage = root->GetComponent<BehaviorBase::TakeDamageBehavior>();
  _attack = root->GetComponent<BehaviorBase::AttackBehavior>();
  _linked = true;
  return true;
}

std::int32_t ControllerCollision::CountOf(const ITakeDamage* target) const {
  for (const Entry& e : _data) {
    if (e.target == target) return e.count;
  }
  return 0;
}

ControllerCollision::Entry* ControllerCollision::Find(const ITakeDamage* target) {
  for (Entry& e : _data) {
    if (e.target == target) return &e;
  }
  return nullptr;
}

void ControllerCollision::Remove(const ITakeDamage* target) {
  auto it = std::find_if(_data.begin(), _data.end(), [target](const Entry& e) { return e.target == target; });
  if (it != _data.end()) _data.erase(it);
}

ControllerCollision* ControllerCollision::SensorOf(engine::Collider2D* other) {
  engine::Rigidbody2D* body = other->attachedRigidbody();
  if (!body) return nullptr;
  // The sensor sits on a child of the character's root, where the body is.
  return body->gameObject()->GetComponentInChildren<ControllerCollision>(true);
}

void ControllerCollision::Enter(ITakeDamage* target, std::int32_t countAfter, bool countOnce) {
  Entry* entry = Find(target);
  if (!entry) {
    // Listed before the attack is told, so the attack already finds the newcomer in the table. A
    // body's entry starts at 0 and gets its first count at the end of Enter.
    _data.push_back({target, LifeOf(target), countOnce ? countAfter : 0});
    // An attack whose window is open hits the newcomer at once; the hit may change the table.
    if (_attack) _attack->OnTriggerEnterEnemy(*target);
    if (countOnce) return;
    // Looked up again because the hit may have removed the entry or moved the vector's storage,
    // which would leave an older pointer dangling.
    entry = Find(target);
    if (!entry) return;
  } else if (countOnce) {
    return;
  }
  entry->count += 1;
}

void ControllerCollision::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !Links()) return;
  engine::GameObject* otherObject = other->gameObject();
  if (auto* bullet = otherObject->GetComponent<IBullet>()) {
    if (_takeDamage) _takeDamage->TakeDamage(otherObject, bullet->GetDamage());
    return;
  }
  if (other->attachedRigidbody()) {
    ControllerCollision* sensor = SensorOf(other);
    if (!sensor) return;
    ITakeDamage* k = sensor->takeDamageBehavior();
    if (!k) return;
    Enter(k, 1, false);
    return;
  }
  auto* prop = otherObject->GetComponent<ITakeDamage>();
  // A prop already listed is not counted again, and one that cannot take damage at this moment is
  // not listed at all.
  if (!prop || !prop->CanTakeDamage() || Find(prop)) return;
  Enter(prop, 1, true);
}

void ControllerCollision::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other || !Links()) return;
  ITakeDamage* k = nullptr;
  if (other->attachedRigidbody()) {
    ControllerCollision* sensor = SensorOf(other);
    if (!sensor) return;
    k = sensor->takeDamageBehavior();
  } else {
    k = other->gameObject()->GetComponent<ITakeDamage>();
  }
  Entry* entry = k ? Find(k) : nullptr;
  if (!entry) return;
  // With two colliders inside, the count goes 2, 1, 0 and the target leaves the table on the
  // second exit.
  entry->count -= 1;
  if (entry->count <= 0) Remove(k);
}

}  // namespace Grimwick::Controller
