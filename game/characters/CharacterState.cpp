#include "game/characters/CharacterState.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/GameEnumFields.h"
#include "game/combat/FightLayers.h"

namespace Grimwick::BehaviorBase {

void CharacterState::ReadFields(engine::FieldReader& fields) {
  ReadWeaponName(fields, "currentWeapon", currentWeapon);
  fields.Read("active", active);
  fields.Read("delayDuration", delayDuration);
  fields.Read("idle", idle);
  fields.Read("running", running);
  fields.Read("jump", jump);
  fields.Read("knockout", knockout);
  fields.Read("attacking", attacking);
  fields.Read("shooting", shooting);
  ReadEState(fields, "state", state);
  fields.Read("protecting", protecting);
  fields.Read("maxHealth", maxHealth);
  fields.Read("damage", damage);
  currentHealth = maxHealth;
}

void CharacterState::Start() {
  currentHealth = maxHealth;
  SetHealth(maxHealth);
}

void CharacterState::SetHealth(float value) {
  currentHealth = value;
  // A listener may remove itself or others while being called; walk a copy so none is skipped twice.
  // The copy reuses one buffer (a hit must not allocate); a listener that sets health again while it
  // is being walked gets a copy of its own.
  if (_walkingHealth) {
    const std::vector<engine::Callback> listeners = _healthListeners;
    for (const engine::Callback& listener : listeners) {
      if (listener.OwnerAlive()) listener();
    }
    return;
  }
  _walkingHealth = true;
  _healthWalk = _healthListeners;
  for (const engine::Callback& listener : _healthWalk) {
    if (listener.OwnerAlive()) listener();
  }
  _healthWalk.clear();
  _walkingHealth = false;
}

void CharacterState::AddChangeHealthAction(const engine::Callback& action) {
  if (std::find(_healthListeners.begin(), _healthListeners.end(), action) == _healthListeners.end()) {
    _healthListeners.push_back(action);
    _healthWalk.reserve(_healthListeners.capacity());
  }
}

void CharacterState::RemoveChangeHealthAction(const engine::Callback& action) {
  auto it = std::find(_healthListeners.begin(), _healthListeners.end(), action);
  if (it != _healthListeners.end()) _healthListeners.erase(it);
}

bool CharacterState::IsGrounded(float distance) {
  engine::Vector3 p = transform().position();
  // Fighters never stand on one another ("land" is level geometry), so the crowd is left out of the probe.
  int hits = engine::Physics2D::Raycast({p.x, p.y}, engine::Vector2::Down(), distance, _probe.data(), kProbeHits,
                                        ~BehaviorBase::FightLayers::kFighterLayersMask);
  for (int i = 0; i < hits; ++i) {
    engine::Collider2D* c = _probe[static_cast<std::size_t>(i)].collider;
    if (c && c->gameObject()->CompareTag("land")) return true;
  }
  return false;
}

void CharacterState::UpdateNew() { delayDuration -= engine::Time::deltaTime(); }

}  // namespace Grimwick::BehaviorBase
