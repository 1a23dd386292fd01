#include "async/Delay.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "async/TaskCompletionSource.h"

namespace async {

Task<void> Delay(double milliseconds) {
  // A negative or undefined delay is a caller's mistake; quietly waiting 0 ms would hide it.
  if (std::isnan(milliseconds) || milliseconds < 0) {
    char text[96];
    std::snprintf(text, sizeof text, "Delay: the delay must be 0 ms or more, got %g ms", milliseconds);
    throw std::invalid_argument(text);
  }
  // Nothing to wait for: callers that pass 0 (an interval switched off) must not lose a frame.
  if (milliseconds == 0) return CompletedTask();
  TaskCompletionSource<void> source;
  Runtime::Main().ScheduleAfter(
      milliseconds, [source]() mutable { source.TrySetResult(); }, [source]() mutable { source.TrySetCanceled(); });
  return source.GetTask();
}

}  // namespace async
