#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

#include "async/TaskCompletionSource.h"

namespace async {

namespace detail {
// Counts the tasks down; once all have ended, finishes with the first fault by position, or with `done`.
// A fault wins over a cancellation anywhere in the list: a cancellation is reported by nobody, so
// surfacing it instead would hide the real failure.
template <class T, class Done>
void JoinAll(const std::vector<Task<T>>& tasks, Done done) {
  for (const auto& task : tasks) {
    if (!task.IsValid()) throw std::invalid_argument("WhenAll: a task in the list was never started.");
  }
  struct Join {
    std::vector<Task<T>> tasks;
    std::size_t left;
    Done done;
  };
  auto join = std::make_shared<Join>(Join{tasks, tasks.size(), std::move(done)});
  if (tasks.empty()) {
    join->done(join->tasks, nullptr);
    return;
  }
  for (const auto& task : tasks) {
    task.OnCompleted([join] {
      if (--join->left != 0) return;
      std::exception_ptr cancellation;
      for (const auto& t : join->tasks) {
        if (!t.IsFaulted()) continue;
        if (!IsCancellation(t.Error())) {
          join->done(join->tasks, t.Error());
          return;
        }
        if (!cancellation) cancellation = t.Error();
      }
      join->done(join->tasks, cancellation);
    });
  }
}
}  // namespace detail

// Ends when every task has ended: with their results in order, or with the first fault by position (a
// cancellation only if nothing faulted). Throws std::invalid_argument for a task that was never started.
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  TaskCompletionSource<std::vector<T>> source;
  detail::JoinAll(tasks, [source](const std::vector<Task<T>>& all, std::exception_ptr error) mutable {
    if (error) {
      source.TrySetException(error);
      return;
    }
    std::vector<T> results;
    results.reserve(all.size());
    for (const auto& t : all) results.push_back(t.Result());
    source.TrySetResult(std::move(results));
  });
  return source.GetTask();
}

inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
  TaskCompletionSource<void> source;
  detail::JoinAll(tasks, [source](const std::vector<Task<void>>&, std::exception_ptr error) mutable {
    if (error) {
      source.TrySetException(error);
    } else {
      source.TrySetResult();
    }
  });
  return source.GetTask();
}

}  // namespace async
