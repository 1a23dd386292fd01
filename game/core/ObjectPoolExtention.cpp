/*
 * Forwards spawning to the ManagerPool found through ServiceLocator at each call, so spawning
 * before that service is registered throws NullReferenceException.
 */
#include "game/core/ObjectPoolExtention.h"

#include "game/core/ManagerPool.h"
#include "game/core/ServiceLocator.h"

namespace Grimwick::Manager {

engine::GameObject* ObjectPoolExtention::Spawn(const engine::Template* prefab, engine::Transform* parrent,
                                               engine::Vector2 position, engine::Quaternion rotation) {
  return ServiceLocator::GetService<ManagerPool>()->Spawn(prefab, parrent, position, rotation);
}

engine::GameObject* ObjectPoolExtention::Spawn(const engine::Template* prefab) {
  return Spawn(prefab, nullptr, engine::Vector2::Zero(), engine::Quaternion::Identity());
}

// Only deactivates the object, without destroying it or looking up the pool; null is ignored.
void ObjectPoolExtention::Recycle(engine::GameObject* target) {
  if (target) target->SetActive(false);
}

}  // namespace Grimwick::Manager
