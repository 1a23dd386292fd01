#include "game/enemies/EnemyComponents.h"

#include <string>

#include "engine/templates/ComponentRegistry.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIAttack.h"
#include "game/enemies/AIMoveToTarget.h"
#include "game/enemies/ControllerAi.h"
#include "game/enemies/ControllerEnemy.h"
#include "game/enemies/ManagerAI.h"

namespace Grimwick {

namespace {
template <class T>
void Component(const std::string& typeName) {
  engine::ComponentRegistry::RegisterIfAbsent<T>(typeName);
}
}  // namespace

void RegisterEnemyComponents() {
  Component<BehaviorAI::AI>("AI");
  Component<BehaviorAI::AIAttack>("AIAttack");
  Component<BehaviorAI::AIMoveToTarget>("AIMoveToTarget");
  Component<Controller::ControllerAi>("ControllerAi");
  Component<Controller::ControllerEnemy>("ControllerEnemy");
  Component<Manager::ManagerAI>("ManagerAI");
}

}  // namespace Grimwick
