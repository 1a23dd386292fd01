/*
 * Drives the alpha of the box on its object from game time, one sine-shaped flash per period.
 */
#include "game/level/Glint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/BoxSprite.h"
#include "engine/templates/FieldReader.h"

namespace Grimwick::BehaviorItems {

void Glint::ReadFields(engine::FieldReader& fields) {
  fields.Read("period", period);
  fields.Read("flash", flash);
  // The negated tests also reject NaN. Later code divides by both values, and a flash longer than
  // the period would be cut off.
  if (!(period > 0) || period > 60) fields.Fail("period", "must be above 0 and at most 60 seconds");
  if (!(flash > 0) || flash > period) fields.Fail("flash", "must be above 0 and at most the period");
}

void Glint::Start() {
  _sprite = gameObject()->GetComponent<engine::BoxSprite>();
  const engine::Vector3 at = transform().position();
  // Always from 0 up to the period: at (10, 2) the sum is 3.92, its fraction 0.92, and the phase
  // 1.472 s of 1.6.
  _phase = std::fmod(std::fabs(at.x * 0.37f + at.y * 0.11f), 1.0f) * period;
}

void Glint::UpdateNew() {
  engine::BoxSprite* sprite = _sprite.Get();
  if (!sprite) return;
  const float t = std::fmod(static_cast<float>(engine::Time::time()) + _phase, period);
  // Up and down again within the flash, dark the rest of the cycle.
  const float x = t < flash ? t / flash : 1.0f;
  // Halfway through the flash, at 0.175 of 0.35 s, x is 0.5 and the alpha peaks at 1.
  sprite->color.a = x < 1 ? std::sin(x * 3.14159265f) : 0.0f;
}

}  // namespace Grimwick::BehaviorItems
