#pragma once

#include <cstdint>

namespace Vell {

template <class T>
class IObserverManager {
 public:
  virtual ~IObserverManager() = default;
  // Returns the id that removes it again.
  virtual std::int32_t AddObserver(T observer) = 0;
  // True if the id was present.
  virtual bool RemoveObserver(std::int32_t id) = 0;
};

}  // namespace Vell
