#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "vell/core/IObserverManager.h"

namespace Vell {

// The Observer pattern: observers by id, ids never reused, events dispatched in the order of
// addition. Adding or removing from inside a dispatch is not supported: the dispatch walks the live map.
template <class T>
class ObserverManager : public virtual IObserverManager<T> {
 public:
  using Dispatcher = std::function<void(T&)>;

  std::int32_t AddObserver(T observer) override {
    std::int32_t id = _counter++;
    _observers.emplace(id, std::move(observer));
    return id;
  }

  bool RemoveObserver(std::int32_t id) override { return _observers.erase(id) > 0; }

  virtual void DispatchEvent(const Dispatcher& dispatcher) {
    for (auto& [id, observer] : _observers) dispatcher(observer);
  }

  std::size_t Count() const { return _observers.size(); }

 private:
  std::int32_t _counter = 0;
  std::map<std::int32_t, T> _observers;
};

}  // namespace Vell
