#include "game/level/LevelComponents.h"

#include <string>

#include "engine/templates/ComponentRegistry.h"
#include "game/level/ControllerLevel.h"
#include "game/level/Elevator.h"
#include "game/level/EndGate.h"
#include "game/level/LevelDataBase.h"

namespace Grimwick {

namespace {
template <class T>
void Component(const std::string& typeName) {
  engine::ComponentRegistry::RegisterIfAbsent<T>(typeName);
}
}  // namespace

void RegisterLevelComponents() {
  Component<Controller::ControllerLevel>("ControllerLevel");
  Component<Controller::LevelDataBase>("LevelDataBase");
  Component<Controller::EndGate>("EndGate");
  Component<Controller::Elevator>("Elevator");
}

}  // namespace Grimwick
