#include "vell/core/ObserverHandle.h"

namespace Vell {

void ObserverHandle::Add(std::function<void()> rollback) { _guards.emplace_back(std::move(rollback)); }

void ObserverHandle::Clear() {
  // Swapped out first: an undo step may add guards to this handle again.
  std::vector<ScopeGuard> guards;
  guards.swap(_guards);
  for (auto& guard : guards) guard.Dispose();
}

}  // namespace Vell
