/*
 * Schedules a delayed Hide through ManagerInvoke each time the object is switched on.
 */
#include "game/level/AutoHideEffect.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldReader.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ServiceLocator.h"

namespace Grimwick::BehaviorItems {

void AutoHideEffect::ReadFields(engine::FieldReader& fields) { fields.Read("duration", duration); }

void AutoHideEffect::OnEnable() {
  // With no positive duration, or no invoke service to do the timing, nothing is scheduled and the
  // effect stays on.
  if (duration <= 0 || !ServiceLocator::ServiceAvailable<Manager::ManagerInvoke>()) return;
  ServiceLocator::GetService<Manager::ManagerInvoke>()->Invoke(
      duration, engine::Callback::Bind(this, &AutoHideEffect::Hide), gameObject(), Manager::InvokeData::kNoId);
}

void AutoHideEffect::Hide() { gameObject()->SetActive(false); }

}  // namespace Grimwick::BehaviorItems
