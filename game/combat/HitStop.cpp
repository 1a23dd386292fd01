#include "game/combat/HitStop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/templates/FieldReader.h"

namespace Grimwick::BehaviorItems {

namespace {
// Longer than this stops reading as weight and starts reading as a stall.
constexpr float kLongest = 0.5f;
}  // namespace

void HitStop::ReadFields(engine::FieldReader& fields) {
  float read = duration;
  fields.Read("duration", read);
  if (!std::isfinite(read) || read < 0 || read > kLongest) fields.Fail("duration", "must be between 0 and 0.5 seconds");
  duration = read;
}

void HitStop::Begin() {
  if (duration <= 0 || !IsActiveAndEnabled()) return;
  if (_left > 0) {
    // Blows in a row keep the one stop going rather than stacking up.
    _left = std::max(_left, duration);
    return;
  }
  if (engine::Time::timeScale() != 1) return;
  engine::Time::SetTimeScale(kFrozenScale);
  _left = duration;
}

void HitStop::UpdateNew() {
  if (_left <= 0) return;
  _left -= engine::Time::unscaledDeltaTime();
  if (_left <= 0) End();
}

void HitStop::End() {
  _left = 0;
  if (engine::Time::timeScale() == kFrozenScale) engine::Time::SetTimeScale(1);
}

void HitStop::OnDisable() {
  if (_left > 0) End();
}

}  // namespace Grimwick::BehaviorItems
