#pragma once

#include <functional>
#include <vector>

#include "vell/core/ScopeGuard.h"

namespace Vell {

template <class T>
class ObserverBinder;
template <class T>
class IObserverManager;

// Everything one owner bound to observer managers, undone together by Clear.
class ObserverHandle {
 public:
  template <class T>
  ObserverBinder<T> Bind(IObserverManager<T>& manager) {
    return ObserverBinder<T>(*this, manager);
  }

  void Add(std::function<void()> rollback);
  // Disposes every guard in order (removing every observer bound through this handle), then forgets them.
  void Clear();
  std::size_t Count() const { return _guards.size(); }

 private:
  std::vector<ScopeGuard> _guards;
};

}  // namespace Vell

#include "vell/core/ObserverBinder.h"
