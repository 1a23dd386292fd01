#include "game/level/LevelComponents.h"

#include <string>

#include "engine/templates/ComponentRegistry.h"
#include "game/bot/AutoplayRoute.h"
#include "game/level/AutoHideEffect.h"
#include "game/level/Coin.h"
#include "game/level/ControllerLevel.h"
#include "game/level/Door.h"
#include "game/level/Elevator.h"
#include "game/level/EndGate.h"
#include "game/level/ItemsDestroy.h"
#include "game/level/LevelDataBase.h"
#include "game/level/MedicKit.h"
#include "game/level/Prison.h"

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
  Component<BehaviorItems::Door>("Door");
  Component<BehaviorItems::ItemsDestroy>("ItemsDestroy");
  Component<BehaviorItems::Prison>("Prison");
  Component<BehaviorItems::MedicKit>("MedicKit");
  Component<BehaviorItems::Coin>("Coin");
  Component<BehaviorItems::AutoHideEffect>("AutoHideEffect");
  Component<Bot::AutoplayRoute>("AutoplayRoute");
}

}  // namespace Grimwick
