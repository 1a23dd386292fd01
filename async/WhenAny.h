#pragma once

#include <vector>

#include "async/TaskCompletionSource.h"

namespace async {

// Ends as soon as one of the tasks ends, with that task (which may have failed; WhenAny itself never
// fails for it). Of tasks that are already finished, the first by position wins.
template <class T>
Task<Task<T>> WhenAny(std::vector<Task<T>> tasks) {
  TaskCompletionSource<Task<T>> source;
  for (const auto& task : tasks) {
    task.OnCompleted([source, task]() mutable { source.TrySetResult(task); });
  }
  return source.GetTask();
}

template <class T>
Task<Task<T>> WhenAny(Task<T> first, Task<T> second) {
  return WhenAny(std::vector<Task<T>>{std::move(first), std::move(second)});
}

}  // namespace async
