#pragma once

#include <functional>

namespace Vell {

// Runs actions on the main thread during a coming frame, in the order they were handed over.
class IDispatcher {
 public:
  using Action = std::function<void()>;
  virtual ~IDispatcher() = default;
  // Any thread.
  virtual void Dispatch(Action action) = 0;
};

}  // namespace Vell
