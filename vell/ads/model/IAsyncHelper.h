#pragma once

#include <functional>

#include "async/Task.h"

namespace Vell::Internal {

// One request and the later event that answers it, as one awaitable result.
template <class T>
class IAsyncHelper {
 public:
  using Processor = std::function<void()>;
  using Finalizer = std::function<void(const T&)>;

  virtual ~IAsyncHelper() = default;
  virtual bool IsProcessing() const = 0;
  // Idle: runs the processor at once and returns the pending result. Busy: returns the pending result
  // of the request already under way and runs nothing.
  virtual async::Task<T> Process(const Processor& processor, Finalizer finalizer) = 0;
  // Only while processing: runs the finalizer, then completes the pending result.
  virtual void Resolve(const T& result) = 0;
};

}  // namespace Vell::Internal
