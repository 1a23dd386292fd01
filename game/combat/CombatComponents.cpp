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
#include "game/combat/HitFlash.h"
#include "game/combat/ShotBehavior.h"
#include "game/combat/SparkSprite.h"
#include "game/combat/TakeDamageBehavior.h"

namespace Grimwick {

namespace {
template <class T>
void Component(const std::string& typeName) {
  engine::ComponentRegistry::RegisterIfAbsent<T>(typeName);
}
}  // namespace

void RegisterCombatComponents() {
  Component<BehaviorBase::AttackBehavior>("AttackBehavior");
  Component<BehaviorBase::TakeDamageBehavior>("TakeDamageBehavior");
  Component<BehaviorBase::ShotBehavior>("ShotBehavior");
  Component<BehaviorBase::AttachObjects>("AttachObjects");
  Component<Controller::ControllerCollision>("ControllerCollision");
  Component<BehaviorItems::Bullet>("Bullet");
  Component<BehaviorItems::BulletSparks>("BulletSparks");
  Component<BehaviorItems::SparkSprite>("SparkSprite");
  Component<BehaviorItems::EffectTimer>("EffectTimer");
  Component<BehaviorItems::HitFlash>("HitFlash");
  Component<BehaviorBase::FightLayers>("FightLayers");
}

}  // namespace Grimwick
