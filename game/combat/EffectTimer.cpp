/*
 * Counts `_left` down each update and deactivates the object at zero; OnEnable refills it, so a
 * reused copy runs its full time.
 */
#include "game/combat/EffectTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/templates/FieldReader.h"

namespace Grimwick::BehaviorItems {

void EffectTimer::ReadFields(engine::FieldReader& fields) { fields.Read("lifeTime", lifeTime); }

void EffectTimer::UpdateNew() {
  _left -= engine::Time::deltaTime();
  if (_left <= 0) gameObject()->SetActive(false);
}

}  // namespace Grimwick::BehaviorItems
