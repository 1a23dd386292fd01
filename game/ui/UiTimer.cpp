/*
 * Shrinks a bar as the level's time runs down: Start keeps the first duration() as the full
 * length, UpdateNew measures later readings against it, and a Rescued event hides the object.
 */
#include "game/ui/UiTimer.h"

#include "engine/core/GameObject.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerLevel.h"

namespace Grimwick::UI {

void UiTimer::Start() {
  UiBar::Start();
  if (ServiceLocator::ServiceAvailable<Controller::ControllerLevel>()) {
    controllerLevel = ServiceLocator::GetService<Controller::ControllerLevel>();
    // This reading is the full mark: with 60 here, a later 45 gives a share of 0.75.
    baseDuration = controllerLevel->duration();
  }
  if (ServiceLocator::ServiceAvailable<Manager::ManagerEvents>()) {
    ServiceLocator::GetService<Manager::ManagerEvents>()->AddListener(Manager::MyEventId::Rescued,
                                                                      engine::Callback::Bind(this, &UiTimer::Hide));
    _listening = true;
  }
}

void UiTimer::OnDestroy() {
  // The listener is removed only if Start added it and the event service is still registered at
  // teardown.
  if (_listening && ServiceLocator::ServiceAvailable<Manager::ManagerEvents>()) {
    ServiceLocator::GetService<Manager::ManagerEvents>()->RemoveListener(Manager::MyEventId::Rescued,
                                                                         engine::Callback::Bind(this, &UiTimer::Hide));
  }
}

void UiTimer::Hide() { gameObject()->SetActive(false); }

void UiTimer::UpdateNew() {
  if (!controllerLevel || baseDuration <= 0) return;
  const float left = controllerLevel->duration();
  if (left > 0) SetShare(left / baseDuration);
}

}  // namespace Grimwick::UI
