#pragma once

#include "async/InlineFunction.h"

namespace Vell {

// Runs actions on the main thread during a coming frame, in the order they were handed over.
class IDispatcher {
 public:
  // Kept in place: a host event's hand-over allocates nothing.
  using Action = async::InlineFunction<void()>;
  virtual ~IDispatcher() = default;
  // Any thread.
  virtual void Dispatch(Action action) = 0;
};

}  // namespace Vell
