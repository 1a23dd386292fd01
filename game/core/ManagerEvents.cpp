#include "game/core/ManagerEvents.h"

#include <algorithm>

namespace Grimwick::Manager {

void ManagerEvents::AddListener(MyEventId id, const engine::Callback& param) {
  ListenerList& list = events[id];
  list.registrations.push_back(param);
  list.changed = true;
  // Room now, while the level loads, so the first dispatch after new listeners builds nothing.
  if (list.snapshot.use_count() == 1) list.snapshot->reserve(list.registrations.capacity());
}

void ManagerEvents::RemoveListener(MyEventId id, const engine::Callback& param) {
  auto it = events.find(id);
  if (it == events.end()) return;
  if (std::erase(it->second.registrations, param) > 0) it->second.changed = true;
}

void ManagerEvents::DispatcherListener(MyEventId id) {
  auto it = events.find(id);
  if (it == events.end()) return;
  ListenerList& list = it->second;
  if (list.changed) {
    list.changed = false;
    // Rebuild in place when nobody walks the old snapshot (the steady case: no allocation once the
    // capacity is there); otherwise leave the walker its copy.
    if (list.snapshot.use_count() > 1) list.snapshot = std::make_shared<Snapshot>();
    list.snapshot->assign(list.registrations.begin(), list.registrations.end());
  }
  // Held for the whole walk: a listener may add, remove or dispatch again.
  std::shared_ptr<Snapshot> snapshot = list.snapshot;
  for (const engine::Callback& listener : *snapshot) {
    if (!listener.OwnerAlive()) continue;
    listener();
  }
}

std::size_t ManagerEvents::ListenerCount(MyEventId id) const {
  auto it = events.find(id);
  return it == events.end() ? 0 : it->second.registrations.size();
}

}  // namespace Grimwick::Manager
