#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/templates/Template.h"

namespace Grimwick::Manager {

// Shortcuts to the registered ManagerPool.
class ObjectPoolExtention {
 public:
  ObjectPoolExtention() = delete;

  static engine::GameObject* Spawn(const engine::Template* prefab, engine::Transform* parrent,
                                   engine::Vector2 position, engine::Quaternion rotation);
  // At the scene root, at (0, 0), unrotated.
  static engine::GameObject* Spawn(const engine::Template* prefab);
  static void Recycle(engine::GameObject* target);
};

}  // namespace Grimwick::Manager
