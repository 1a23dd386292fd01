/*
 * Reuses template copies, with one list per template and the active flag as the only record of
 * which are taken. Spawn switches a copy on, Recycle switches it off, and the copy stays listed
 * throughout.
 */
#include "game/core/ManagerPool.h"

#include <stdexcept>

namespace Grimwick::Manager {

engine::GameObject* ManagerPool::Spawn(const engine::Template* prefab, engine::Transform* parrent,
                                       engine::Vector2 position, engine::Quaternion rotation) {
  if (!prefab) throw std::invalid_argument("ManagerPool.Spawn: template is null");
  auto& copies = _objects[prefab];
  engine::GameObject* copy = nullptr;
  // No increment here: an erase moves the next copy into slot i, which must be looked at too.
  for (std::size_t i = 0; i < copies.size();) {
    engine::GameObject* candidate = copies[i].Get();
    if (!candidate) {
      // Destroyed behind the pool's back (its scene went without ClearAllPool). Handing it out would
      // touch freed memory; forget it instead.
      copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!candidate->activeSelf()) {
      copy = candidate;
      break;
    }
    ++i;
  }
  if (!copy) {
    copy = prefab->Instantiate(nullptr);
    copies.emplace_back(copy);
  }
  engine::Transform& transform = copy->transform();
  // Parent first, so the position and rotation set afterwards are not shifted by the new parent.
  transform.SetParent(parrent, false);
  transform.SetPosition(engine::Vector3(position.x, position.y, 0));
  transform.SetRotation(rotation);
  copy->SetActive(true);
  return copy;
}

void ManagerPool::Prewarm(const engine::Template* prefab, std::size_t count) {
  if (!prefab) throw std::invalid_argument("ManagerPool.Prewarm: template is null");
  auto& copies = _objects[prefab];
  copies.reserve(copies.size() + count);
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject* copy = prefab->Instantiate(nullptr);
    // Left active, the copy would count as taken and Spawn would pass over it.
    copy->SetActive(false);
    copies.emplace_back(copy);
  }
}

void ManagerPool::Recycle(engine::GameObject* target) {
  if (target) target->SetActive(false);
}

void ManagerPool::ClearAllPool() {
  for (auto& [prefab, copies] : _objects) copies.clear();
}

std::size_t ManagerPool::CountOf(const engine::Template* prefab) const {
  // Looks up without adding a list; the size includes active copies and destroyed ones Spawn has
  // not yet dropped.
  auto it = _objects.find(prefab);
  return it == _objects.end() ? 0 : it->second.size();
}

}  // namespace Grimwick::Manager
