/*
 * Throws a coin up when it is enabled, then collects it once its delay has run out and the player
 * touches it. The trigger callbacks keep a count of touching player colliders, and UpdateNew uses
 * it to collect a coin that was already touched when the delay ended.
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
  delay = kDelay;
  _playerTouches = 0;  // a pooled coin was switched off without hearing the exits
}

void Coin::UpdateNew() {
  delay -= engine::Time::deltaTime();
  if (delay <= 0 && _playerTouches > 0) Collect();
}

bool Coin::IsPlayer(engine::Collider2D* other) {
  engine::Rigidbody2D* body = other ? other->attachedRigidbody() : nullptr;
  // The tag is read from the body's object, so a player collider on a child counts too.
  return body && body->gameObject()->CompareTag(kPlayerTag);
}

void Coin::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!IsPlayer(other)) return;
  _playerTouches += 1;
  if (delay <= 0) Collect();
}

void Coin::OnTriggerExit2D(engine::Collider2D* other) {
  // Collect zeroes the count, so an exit arriving afterwards must not take it below zero.
  if (IsPlayer(other) && _playerTouches > 0) _playerTouches -= 1;
}

void Coin::Collect() {
  // Two player colliders may enter together; the second call finds the coin switched off and adds
  // nothing.
  if (!gameObject()->activeSelf()) return;
  _playerTouches = 0;
  if (auto* data = ServiceLocator::TryGet<Manager::ManagerData>()) {
    data->coinEarn += 1;
  }
  Controller::LevelSound::PlayOnce(takeCoinAudioClip);
  gameObject()->SetActive(false);
}

}  // namespace Grimwick::BehaviorItems
