/*
 * Resolves a touching collider to the object that owns its physics body, so that several colliders
 * on one character give the same answer.
 */
#include "game/level/Interactor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/AttachObjects.h"

namespace Grimwick::Controller {

engine::GameObject* Interactor::BodyObject(engine::Collider2D* collider) {
  if (!collider) return nullptr;
  engine::Rigidbody2D* body = collider->attachedRigidbody();
  return body ? body->gameObject() : nullptr;
}

engine::GameObject* Interactor::Person(engine::Collider2D* collider) {
  engine::GameObject* object = BodyObject(collider);
  if (!object) return nullptr;
  // The list may sit on a child, but the body's object is what callers get.
  return object->GetComponentInChildren<BehaviorBase::AttachObjects>(true) ? object : nullptr;
}

}  // namespace Grimwick::Controller
