/*
 * Runs a cage from level start to rescue. Starting announces the hostage to the level, and
 * breaking the cage shows the figure, begins the bar and queues the release with the same delay.
 * The release hides figure and bar, then reports the rescue to the controller remembered at the
 * start.
 */
#include "game/level/Prison.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldReader.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerLevel.h"
#include "game/level/TimerBar.h"

namespace Grimwick::BehaviorItems {

void Prison::ReadFields(engine::FieldReader& fields) {
  ItemsDestroy::ReadFields(fields);
  fields.ReadObject("prisoner", prisoner);
  fields.ReadComponent("timerBar", timerBar);
}

void Prison::Start() {
  ItemsDestroy::Start();
  if (auto* levelService = ServiceLocator::TryGet<Controller::ControllerLevel>()) {
    controllerLevel = levelService;
    controllerLevel->HostageSpawn();
  }
}

void Prison::Destroyed() {
  ItemsDestroy::Destroyed();
  engine::GameObject* hostage = prisoner.Get();
  if (!hostage) return;
  hostage->SetActive(true);
  if (TimerBar* bar = timerBar.Get()) bar->Begin(kFreeDelay);
  ServiceLocator::GetService<Manager::ManagerInvoke>()->Invoke(kFreeDelay, engine::Callback::Bind(this, &Prison::Free),
                                                               hostage, Manager::InvokeData::kNoId);
}

void Prison::OnDisable() {
  if (TimerBar* bar = timerBar.Get()) bar->End();
}

void Prison::Free() {
  if (engine::GameObject* hostage = prisoner.Get()) hostage->SetActive(false);
  if (TimerBar* bar = timerBar.Get()) bar->End();
  // The controller kept from the start is used only if the locator still gives out that same
  // object, so a level that replaced it during the wait is not credited with this rescue.
  if (controllerLevel && ServiceLocator::ServiceAvailable<Controller::ControllerLevel>() &&
      ServiceLocator::GetService<Controller::ControllerLevel>() == controllerLevel) {
    controllerLevel->HostageRecurse();
  }
}

}  // namespace Grimwick::BehaviorItems
