/*
 * Ties the component names used in level templates to the classes that carry them out. It has to
 * run before a level is instantiated, LevelChecker's own build included, since a template naming
 * an unregistered component fails to build.
 */
#include "game/level/LevelComponents.h"

#include <string>

#include "engine/templates/ComponentRegistry.h"
#include "game/level/AutoHideEffect.h"
#include "game/level/Coin.h"
#include "game/level/ControllerLevel.h"
#include "game/level/Door.h"
#include "game/level/Elevator.h"
#include "game/level/ElevatorDoors.h"
#include "game/level/EndGate.h"
#include "game/level/Glint.h"
#include "game/level/ItemsDestroy.h"
#include "game/level/LevelBackdrop.h"
#include "game/level/LevelDataBase.h"
#include "game/level/MedicKit.h"
#include "game/level/Prison.h"
#include "game/level/TimerBar.h"

namespace Grimwick {

void RegisterLevelComponents() {
  // Each string is the name a template record uses, separate from the C++ class name: renaming a
  // class leaves templates working as long as its string stays the same.
  engine::ComponentRegistry::RegisterIfAbsent<Controller::ControllerLevel>("ControllerLevel");
  engine::ComponentRegistry::RegisterIfAbsent<Controller::LevelDataBase>("LevelDataBase");
  engine::ComponentRegistry::RegisterIfAbsent<Controller::LevelBackdrop>("LevelBackdrop");
  engine::ComponentRegistry::RegisterIfAbsent<Controller::EndGate>("EndGate");
  engine::ComponentRegistry::RegisterIfAbsent<Controller::Elevator>("Elevator");
  engine::ComponentRegistry::RegisterIfAbsent<Controller::ElevatorDoors>("ElevatorDoors");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorItems::Door>("Door");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorItems::ItemsDestroy>("ItemsDestroy");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorItems::Prison>("Prison");
  // MedicKit inherits its fields and damage handling from ItemsDestroy, but needs its own entry:
  // the registered name decides which class is created, and so which Destroyed runs.
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorItems::MedicKit>("MedicKit");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorItems::Coin>("Coin");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorItems::AutoHideEffect>("AutoHideEffect");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorItems::Glint>("Glint");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorItems::TimerBar>("TimerBar");
}

}  // namespace Grimwick
