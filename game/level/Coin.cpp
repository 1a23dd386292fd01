/*
 * Throws a coin upwards with a random sideways push when it is switched on, then lets the player
 * collect it once a delay has run out. UpdateNew counts the delay down and the trigger handler
 * checks it; a collection adds to ManagerData's coinEarn and switches the coin off.
 */
#include "game/level/Coin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/ManagerData.h"
#include "game/core/ServiceLocator.h"
#include "game/level/LevelSound.h"

namespace Grimwick::BehaviorItems {

void Coin::ReadFields(engine::FieldReader& fields) {
  takeCoinAudioClip = Controller::LevelSound::Read(fields, "takeCoinAudioClip");
}

void Coin::OnEnable() {
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody2D>()) {
    body->SetVelocity({0, 0});  // a reused coin does not keep the fall it was collected in
    body->AddForce({engine::Random::Range(-150.0f, 150.0f), static_cast<float>(engine::Random::Range(200, 250))});
  }
  // Reset on every enable, since a reused coin still holds the expired delay of its last use.
  delay = kDelay;
}

void Coin::UpdateNew() { delay -= engine::Time::deltaTime(); }

void Coin::OnTriggerEnter2D(engine::Collider2D* other) {
  if (delay > 0 || !other) return;
  // The tag is checked on the body's object, so the collider itself may sit on another object.
  engine::Rigidbody2D* body = other->attachedRigidbody();
  if (!body || !body->gameObject()->CompareTag(kPlayerTag)) return;
  if (ServiceLocator::ServiceAvailable<Manager::ManagerData>()) {
    ServiceLocator::GetService<Manager::ManagerData>()->coinEarn += 1;
  }
  Controller::LevelSound::PlayOnce(takeCoinAudioClip);
  gameObject()->SetActive(false);
}

}  // namespace Grimwick::BehaviorItems
