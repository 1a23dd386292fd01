/*
 * Reports to the level controller when the player's body touches the gate. Both services are
 * looked up again on each contact, and a missing one makes the contact do nothing. Repeated
 * contacts are reported again.
 */
#include "game/level/EndGate.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/characters/ControllerPlayer.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerLevel.h"

namespace Grimwick::Controller {

void EndGate::Fetch() {
  controllerPlayer =
      ServiceLocator::ServiceAvailable<ControllerPlayer>() ? ServiceLocator::GetService<ControllerPlayer>() : nullptr;
  controllerLevel =
      ServiceLocator::ServiceAvailable<ControllerLevel>() ? ServiceLocator::GetService<ControllerLevel>() : nullptr;
}

void EndGate::Start() { Fetch(); }

void EndGate::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Fetched again: the player may have been replaced since the gate became live.
  Fetch();
  if (!controllerPlayer || !controllerLevel) return;
  engine::GameObject* player = controllerPlayer->gameObject();
  // The collider hit may sit on a child object, so the body's object is compared when there is a
  // body.
  engine::GameObject* toucher = collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject;
  if (toucher == player) controllerLevel->OnEndGateEnter();
}

}  // namespace Grimwick::Controller
