#pragma once

#include <stdexcept>
#include <vector>

#include "async/TaskCompletionSource.h"

namespace async {

// Ends as soon as one of the tasks ends, with that task (which may have failed; WhenAny itself never
// fails for it). Of tasks that are already finished, the first by position wins. An empty list would
// never end, so it throws std::invalid_argument, as does a task that was never started.
template <class T>
Task<Task<T>> WhenAny(std::vector<Task<T>> tasks) {
  if (tasks.empty()) throw std::invalid_argument("WhenAny: the list of tasks is empty.");
  for (const auto& task : tasks) {
    if (!task.IsValid()) throw std::invalid_argument("WhenAny: a task in the list was never started.");
  }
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
