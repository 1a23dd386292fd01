#pragma once

#include <memory>

#include "async/Task.h"

namespace async {

// The pending side of a task: whoever holds it decides when and how the task ends. Copies share the
// same task. Only the first Set/TrySet counts. Any thread may complete it; whoever awaits the task still
// resumes on the main thread's run queue.
template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : _state(std::make_shared<detail::TaskState<T>>()) {}

  Task<T> GetTask() const { return Task<T>(_state); }

  template <class U = T>
  requires(!std::is_void_v<U>) bool TrySetResult(U value) { return _state->TrySetValue(std::move(value)); }
  template <class U = T>
  requires(std::is_void_v<U>) bool TrySetResult() { return _state->TrySetValue(detail::Unit{}); }
  bool TrySetException(std::exception_ptr error) { return _state->TrySetError(std::move(error)); }
  bool TrySetCanceled() { return _state->TrySetError(std::make_exception_ptr(TaskCanceledException())); }

  template <class U = T>
  requires(!std::is_void_v<U>) void SetResult(U value) { TrySetResult<U>(std::move(value)); }
  template <class U = T>
  requires(std::is_void_v<U>) void SetResult() { TrySetResult<U>(); }
  void SetException(std::exception_ptr error) { TrySetException(std::move(error)); }
  void SetCanceled() { TrySetCanceled(); }

  bool IsCompleted() const { return _state->IsDone(); }

 private:
  std::shared_ptr<detail::TaskState<T>> _state;
};

}  // namespace async
