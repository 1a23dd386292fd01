#pragma once

#include <memory>

namespace Vell {

template <class T>
class IMultiAd {
 public:
  virtual ~IMultiAd() = default;
  // Items keep the order they were added in: the first has the highest priority.
  virtual void AddItem(std::shared_ptr<T> item) = 0;
};

}  // namespace Vell
