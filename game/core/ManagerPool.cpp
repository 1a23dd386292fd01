/*
 * Hands out copies of templates and takes back the ones that get switched off. Spawn picks the
 * list for the template and tries the marked free copies, then the unmarked ones, and builds a new
 * copy only when both fail. Returning a copy needs no call here: its PooledCopy marks it in the
 * list once its active flag goes off.
 */
#include "game/core/ManagerPool.h"

#include <stdexcept>

#include "game/core/PoolList.h"
#include "game/core/PooledCopy.h"

namespace Grimwick::Manager {

ManagerPool::ManagerPool() = default;
ManagerPool::~ManagerPool() = default;

PoolList& ManagerPool::ListOf(const engine::Template* prefab) {
  std::shared_ptr<PoolList>& list = _objects[prefab];
  if (!list) list = std::make_shared<PoolList>();
  return *list;
}

engine::GameObject* ManagerPool::Make(const engine::Template* prefab, PoolList& list) {
  engine::GameObject* copy = prefab->Instantiate(nullptr);
  const std::size_t index = list.Add(copy);
  // The index and generation tie this copy to its place in the current round; a later Clear makes
  // the pair stale.
  copy->AddComponent<PooledCopy>()->Bind(_objects[prefab], index, list.generation());
  return copy;
}

engine::GameObject* ManagerPool::Spawn(const engine::Template* prefab, engine::Transform* parrent,
                                       engine::Vector2 position, engine::Quaternion rotation) {
  if (!prefab) throw std::invalid_argument("ManagerPool.Spawn: template is null");
  PoolList& list = ListOf(prefab);
  engine::GameObject* copy = list.TakeFree();
  // Only on the way to making a copy anyway: one switched off under a parent that was off could not
  // report itself.
  if (!copy) copy = list.FindUnmarked();
  if (!copy) copy = Make(prefab, list);
  engine::Transform& transform = copy->transform();
  // Parent, position and rotation are set before the copy is switched on, so code that runs on
  // activation already sees the final place.
  transform.SetParent(parrent, false);
  transform.SetPosition(engine::Vector3(position.x, position.y, 0));
  transform.SetRotation(rotation);
  copy->SetActive(true);
  return copy;
}

void ManagerPool::Prewarm(const engine::Template* prefab, std::size_t count) {
  if (!prefab) throw std::invalid_argument("ManagerPool.Prewarm: template is null");
  PoolList& list = ListOf(prefab);
  list.Reserve(list.Size() + count);
  // Switching the new copy off is what marks it free, through PooledCopy::OnDisable.
  for (std::size_t i = 0; i < count; ++i) Make(prefab, list)->SetActive(false);
}

void ManagerPool::WarmTo(const engine::Template* prefab, std::size_t count) {
  if (!prefab) throw std::invalid_argument("ManagerPool.WarmTo: template is null");
  // Copies in use count too: with 3 existing and 8 wanted, 5 are made.
  const std::size_t have = CountOf(prefab);
  if (have < count) Prewarm(prefab, count - have);
}

void ManagerPool::Recycle(engine::GameObject* target) {
  if (target) target->SetActive(false);
}

void ManagerPool::ClearAllPool() {
  // The lists stay in the map with a raised generation.
  for (auto& [prefab, list] : _objects) list->Clear();
}

std::size_t ManagerPool::CountOf(const engine::Template* prefab) const {
  auto it = _objects.find(prefab);
  return it == _objects.end() ? 0 : it->second->Count();
}

}  // namespace Grimwick::Manager
