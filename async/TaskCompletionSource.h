#pragma once

#include <memory>
#include <stdexcept>

#include "async/Task.h"

namespace async {

// The pending side of a task: whoever holds it decides when and how the task ends. Copies share the
// same task. Only the first Set/TrySet counts: a later Set throws std::logic_error, a later TrySet
// returns false. Any thread may complete it; whoever awaits the task still resumes on the main
// thread's run queue.
template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : _state(detail::NewState<T>()) {}

  Task<T> GetTask() const { return Task<T>(_state); }

  template <class U = T>
  requires(!std::is_void_v<U>) bool TrySetResult(U value) { return _state->TrySetValue(std::move(value)); }
  template <class U = T>
  requires(std::is_void_v<U>) bool TrySetResult() { return _state->TrySetValue(detail::Unit{}); }
  bool TrySetException(std::exception_ptr error) { return _state->TrySetError(std::move(error)); }
  bool TrySetCanceled() { return _state->TrySetError(std::make_exception_ptr(TaskCanceledException())); }

  template <class U = T>
  requires(!std::is_void_v<U>) void SetResult(U value) { Require(TrySetResult<U>(std::move(value))); }
  template <class U = T>
  requires(std::is_void_v<U>) void SetResult() { Require(TrySetResult<U>()); }
  void SetException(std::exception_ptr error) { Require(TrySetException(std::move(error))); }
  void SetCanceled() { Require(TrySetCanceled()); }

  bool IsCompleted() const { return _state->IsDone(); }

 private:
  static void Require(bool transitioned) {
    if (!transitioned) {
      throw std::logic_error(
          "An attempt was made to transition a task to a final state when it had already completed.");
    }
  }

  std::shared_ptr<detail::TaskState<T>> _state;
};

}  // namespace async
