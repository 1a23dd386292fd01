/*
 * Ties the names written in templates to the C++ component types behind them, so that a template
 * can ask for a combat part by string. One function does all of it, and it has to run before a
 * template that names one of these parts is built. Each name is the bare class name; the namespace
 * appears only in the type argument, so a new entry needs a short name that is not taken here.
 */
#include "game/combat/CombatComponents.h"

#include <string>

#include "engine/templates/ComponentRegistry.h"
#include "game/combat/AttachObjects.h"
#include "game/combat/AttackBehavior.h"
#include "game/combat/Bullet.h"
#include "game/combat/BulletSparks.h"
#include "game/combat/ControllerCollision.h"
#include "game/combat/EffectTimer.h"
#include "game/combat/FightLayers.h"
#include "game/combat/HealthBar.h"
#include "game/combat/HitFlash.h"
#include "game/combat/HitStop.h"
#include "game/combat/ShotBehavior.h"
#include "game/combat/SparkSprite.h"
#include "game/combat/TakeDamageBehavior.h"

namespace Grimwick {

void RegisterCombatComponents() {
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorBase::AttackBehavior>("AttackBehavior");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorBase::TakeDamageBehavior>("TakeDamageBehavior");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorBase::ShotBehavior>("ShotBehavior");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorBase::AttachObjects>("AttachObjects");
  engine::ComponentRegistry::RegisterIfAbsent<Controller::ControllerCollision>("ControllerCollision");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorItems::Bullet>("Bullet");
  // The muzzle flash needs this entry and the next: BulletSparks does the timing and points
  // through its "flash" field at a SparkSprite.
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorItems::BulletSparks>("BulletSparks");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorItems::SparkSprite>("SparkSprite");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorItems::EffectTimer>("EffectTimer");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorItems::HitFlash>("HitFlash");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorBase::FightLayers>("FightLayers");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorItems::HitStop>("HitStop");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorItems::HealthBar>("HealthBar");
}

}  // namespace Grimwick
