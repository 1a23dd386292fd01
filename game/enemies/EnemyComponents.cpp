/*
 * Ties each enemy component class to the name that templates use for it, so that a template can
 * create it by that name.
 */
#include "game/enemies/EnemyComponents.h"

#include <string>

#include "engine/templates/ComponentRegistry.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIAttack.h"
#include "game/enemies/AIMoveToTarget.h"
#include "game/enemies/ControllerAi.h"
#include "game/enemies/ControllerEnemy.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/ManagerAI.h"

namespace Grimwick {

void RegisterEnemyComponents() {
  // The string is what templates contain: a class can be renamed freely, but changing its string
  // breaks the templates that use it.
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorAI::AI>("AI");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorAI::AIAttack>("AIAttack");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorAI::AIMoveToTarget>("AIMoveToTarget");
  engine::ComponentRegistry::RegisterIfAbsent<Controller::ControllerAi>("ControllerAi");
  engine::ComponentRegistry::RegisterIfAbsent<Controller::ControllerEnemy>("ControllerEnemy");
  engine::ComponentRegistry::RegisterIfAbsent<Manager::ManagerAI>("ManagerAI");
  engine::ComponentRegistry::RegisterIfAbsent<Controller::EnemyHealthBar>("EnemyHealthBar");
}

}  // namespace Grimwick
