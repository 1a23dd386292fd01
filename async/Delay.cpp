#include "async/Delay.h"

#include "async/TaskCompletionSource.h"

namespace async {

Task<void> Delay(double milliseconds) {
  TaskCompletionSource<void> source;
  Runtime::Main().ScheduleAfter(
      milliseconds, [source]() mutable { source.TrySetResult(); }, [source]() mutable { source.TrySetCanceled(); });
  return source.GetTask();
}

}  // namespace async
