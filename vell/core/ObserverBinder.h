#pragma once

#include <cstdint>

#include "vell/core/IObserverManager.h"
#include "vell/core/ObserverHandle.h"

namespace Vell {

class ObserverHandle;

// Adds observers to one manager and records their removal in a handle. The manager must outlive the
// handle's Clear.
template <class T>
class ObserverBinder {
 public:
  ObserverBinder(ObserverHandle& handle, IObserverManager<T>& manager) : _handle(&handle), _manager(&manager) {}

  ObserverBinder& AddObserver(T observer) {
    std::int32_t id = _manager->AddObserver(std::move(observer));
    IObserverManager<T>* manager = _manager;
    _handle->Add([manager, id] { manager->RemoveObserver(id); });
    return *this;
  }

 private:
  ObserverHandle* _handle;
  IObserverManager<T>* _manager;
};

}  // namespace Vell
