/*
 * Counts an enemy in when it starts and out when it dies, both in static totals and in the running
 * level controller if there is one. Start also hands Died to the damage component, which links a
 * death to the counts, and tints the figure.
 */
#include "game/enemies/ControllerEnemy.h"

#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/templates/FieldReader.h"
#include "game/combat/TakeDamageBehavior.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ControllerLevel.h"

namespace Grimwick::Controller {

int ControllerEnemy::_eliminated = 0;
int ControllerEnemy::_spawned = 0;

void ControllerEnemy::ReadFields(engine::FieldReader& fields) {
  fields.ReadComponent("figure", figure);
  fields.Read("color", color);
}

void ControllerEnemy::Start() {
  _spawned += 1;
  if (auto* levelService = ServiceLocator::TryGet<ControllerLevel>()) levelService->EnemySpawn();
  if (auto* damage = gameObject()->GetComponent<BehaviorBase::TakeDamageBehavior>()) {
    damage->SetCallbackDied(engine::Callback::Bind(this, &ControllerEnemy::Died));
  }
  // The fallback search runs before the tint, so a figure left out of the template is coloured
  // too.
  if (!figure) figure = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
  if (engine::SkeletonAnimation* f = figure.Get(); f && f->valid()) f->skeleton().color = color;
}

void ControllerEnemy::Died() {
  _eliminated += 1;
  if (auto* running = ServiceLocator::TryGet<ControllerLevel>()) running->EnemyDied();
}

}  // namespace Grimwick::Controller
