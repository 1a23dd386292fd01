/*
 * Alternates firing and resting phases on a clock and, while firing, passes the offset to the AI's
 * current target to ShotBehavior.
 */
#include "game/enemies/AIShot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/CharacterState.h"
#include "game/combat/ShotBehavior.h"
#include "game/enemies/AI.h"

namespace Grimwick::BehaviorAI {

void AIShot::ReadFields(engine::FieldReader& fields) {
  fields.Read("shotRange", shotRange);
  fields.Read("burst", burst);
  fields.Read("rest", rest);
  fields.Read("aimHeight", aimHeight);
}

void AIShot::Start() {
  _ai = gameObject()->GetComponent<AI>();
  _shot = gameObject()->GetComponent<BehaviorBase::ShotBehavior>();
  _state = gameObject()->GetComponent<BehaviorBase::CharacterState>();
}

// Relies on Step having checked _ai and _state. With attackRange 2 and shotRange 9, a target at 5
// qualifies, but not one at 1.5 or 9.5.
bool AIShot::WantsToShoot() {
  engine::GameObject* target = _ai->currentTarget.Get();
  if (!target || _ai->inRange || !_state->CanShot()) return false;
  return _ai->InRange(*target, shotRange);
}

void AIShot::Step() {
  if (!_ai || !_shot || !_state) return;
  _clock -= engine::Time::fixedDeltaTime();
  // The clock starts at 0, so the first step opens a burst. It runs with or without a target,
  // giving a 2.6 s cycle by default.
  if (_clock <= 0) {
    _firing = !_firing;
    _clock = _firing ? burst : rest;
  }
  if (!_firing || !WantsToShoot()) {
    _shot->StopShot();
    return;
  }
  engine::Vector3 own = transform().position();
  // WantsToShoot has just confirmed that currentTarget is present, so it can be dereferenced.
  engine::Vector3 at = _ai->currentTarget->transform().position();
  _shot->Shot({at.x - own.x, at.y + aimHeight - (own.y + aimHeight)});
}

}  // namespace Grimwick::BehaviorAI
