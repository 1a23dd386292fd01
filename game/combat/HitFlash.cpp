/*
 * Swaps the skeleton's colour for `color` and puts the saved one back through Restore, either when
 * the countdown ends or when the component is disabled.
 */
#include "game/combat/HitFlash.h"

#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/templates/FieldReader.h"

namespace Grimwick::BehaviorItems {

void HitFlash::ReadFields(engine::FieldReader& fields) {
  fields.ReadComponent("figure", figure);
  fields.Read("color", color);
  fields.Read("duration", duration);
}

void HitFlash::Flash() {
  if (!figure) figure = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
  engine::SkeletonAnimation* f = figure.Get();
  if (!f || !f->valid()) return;
  // A flash during a flash keeps the colour saved by the first one.
  if (_left <= 0) _own = f->skeleton().color;
  f->skeleton().color = color;
  _left = duration;
}

void HitFlash::Restore() {
  engine::SkeletonAnimation* f = figure.Get();
  if (f && f->valid()) f->skeleton().color = _own;
  // Zero marks the flash as over, so the next Flash saves the figure's colour afresh.
  _left = 0;
}

void HitFlash::UpdateNew() {
  if (_left <= 0) return;
  _left -= engine::Time::deltaTime();
  if (_left <= 0) Restore();
}

// A fighter switched off in mid-flash gets its colour back now, so it does not return still
// tinted.
void HitFlash::OnDisable() {
  if (_left > 0) Restore();
}

}  // namespace Grimwick::BehaviorItems
