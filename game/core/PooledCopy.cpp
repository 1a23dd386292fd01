#include "game/core/PooledCopy.h"

#include "engine/core/GameObject.h"
#include "game/core/PoolList.h"

namespace Grimwick::Manager {

void PooledCopy::Bind(const std::shared_ptr<PoolList>& list, std::size_t index, std::uint32_t generation) {
  _list = list;
  _index = index;
  _generation = generation;
}

void PooledCopy::OnDisable() {
  // Free means switched off itself; a copy that only went dark with its parent is still in use.
  engine::GameObject* owner = gameObject();
  if (!owner || owner->activeSelf()) return;
  std::shared_ptr<PoolList> list = _list.lock();
  if (list && list->generation() == _generation) list->MarkFree(_index);
}

}  // namespace Grimwick::Manager
