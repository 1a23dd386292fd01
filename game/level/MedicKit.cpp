/*
 * Adds a heal offer to a prop's ordinary break, through the level controller's popups; without a
 * controller the box just breaks.
 */
#include "game/level/MedicKit.h"

#include "game/core/ServiceLocator.h"
#include "game/level/ControllerLevel.h"
#include "game/level/ILevelPopups.h"

namespace Grimwick::BehaviorItems {

void MedicKit::Destroyed() {
  ItemsDestroy::Destroyed();
  if (auto* levelService = ServiceLocator::TryGet<Controller::ControllerLevel>()) {
    levelService->Popups().ShowHeal();
  }
}

}  // namespace Grimwick::BehaviorItems
