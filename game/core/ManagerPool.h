#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/templates/Template.h"

namespace Grimwick::Manager {

class PoolList;

// Object Pool of template copies. A copy is free exactly when its own active flag is off, so anything
// that switches itself off (a bullet that hit, an effect that hid) is reusable without telling the pool.
// Each copy says so itself when it is switched off, so a spawn finds the oldest free copy without
// walking the list.
class ManagerPool {
 public:
  ManagerPool();
  ~ManagerPool();

  // An active copy of `prefab` under `parrent` (null: scene root) at world (x, y, 0) with `rotation`;
  // the oldest free copy if there is one, otherwise a new one.
  engine::GameObject* Spawn(const engine::Template* prefab, engine::Transform* parrent, engine::Vector2 position,
                            engine::Quaternion rotation);
  void Recycle(engine::GameObject* target);
  // Makes `count` more free copies of `prefab` now, so that spawning them later in play builds nothing.
  void Prewarm(const engine::Template* prefab, std::size_t count);
  // Makes free copies of `prefab` until there are `count` in all (none if there are that many).
  void WarmTo(const engine::Template* prefab, std::size_t count);
  // Forgets every copy (the copies are not destroyed); called when the scene that owns them goes away.
  void ClearAllPool();

  // Copies currently listed for `prefab` (and still there).
  std::size_t CountOf(const engine::Template* prefab) const;

 private:
  PoolList& ListOf(const engine::Template* prefab);
  engine::GameObject* Make(const engine::Template* prefab, PoolList& list);

  // Keyed by identity: the resource cache hands out one Template per path. Shared with the copies,
  // which may outlive the pool.
  std::unordered_map<const engine::Template*, std::shared_ptr<PoolList>> _objects;
};

}  // namespace Grimwick::Manager
