#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "async/BlockPool.h"
#include "async/Errors.h"
#include "async/Runtime.h"

namespace async {

namespace detail {

struct Unit {};

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;

// What a task and everyone waiting on it share: the outcome and the continuations, in the order they
// started waiting. Continuations are posted to the main run queue, never called inline.
//
// Any thread may complete the state or wait on it: the outcome and the list are guarded together, so a
// continuation added while another thread completes the task is either in the list that completion
// posts or sees the task done and is posted at once; it is never dropped. The outcome is written once,
// before the done flag is published, and never changes after, so a reader that saw the flag may read it
// without the lock.
template <class T>
class TaskState {
 public:
  bool IsDone() const { return _done.load(std::memory_order_acquire); }
  bool IsFaulted() const { return IsDone() && _error != nullptr; }
  std::exception_ptr Error() const { return IsDone() ? _error : nullptr; }

  bool TrySetValue(Stored<T> value) {
    std::lock_guard lock(_lock);
    if (_done.load(std::memory_order_relaxed)) return false;
    _value.emplace(std::move(value));
    Finish();
    return true;
  }
  bool TrySetError(std::exception_ptr error) {
    std::lock_guard lock(_lock);
    if (_done.load(std::memory_order_relaxed)) return false;
    _error = std::move(error);
    Finish();
    return true;
  }

  void OnDone(Runtime::Work continuation) {
    std::lock_guard lock(_lock);
    if (_done.load(std::memory_order_relaxed)) {
      Runtime::Main().Post(std::move(continuation));
    } else if (!_first) {
      _first = std::move(continuation);
    } else {
      _continuations.push_back(std::move(continuation));
    }
  }

  // Rethrows the error of a faulted task.
  const Stored<T>& Get() const {
    if (!IsDone()) throw std::logic_error("The result of a task was read before the task finished.");
    if (_error) std::rethrow_exception(_error);
    return *_value;
  }

 private:
  // Posts under the lock, so that a continuation added just after cannot overtake those already waiting.
  // The run queue's lock is only ever taken inside this one, never the other way round.
  void Finish() {
    _done.store(true, std::memory_order_release);
    if (_first) Runtime::Main().Post(std::move(_first));
    _first = nullptr;
    for (auto& c : _continuations) Runtime::Main().Post(std::move(c));
    _continuations.clear();
    _continuations.shrink_to_fit();
  }

  std::mutex _lock;
  std::optional<Stored<T>> _value;
  std::exception_ptr _error;
  std::atomic<bool> _done = false;
  // Nearly every task has one waiter: it is kept in place, the rest (in order after it) in the list.
  Runtime::Work _first;
  std::vector<Runtime::Work> _continuations;
};

}  // namespace detail

template <class T = void>
class Task;

namespace detail {

// A task's shared state, in a recycled block.
template <class T>
std::shared_ptr<TaskState<T>> NewState() {
  return std::allocate_shared<TaskState<T>>(PoolAllocator<TaskState<T>>{});
}

template <class T>
struct PromiseBase {
  std::shared_ptr<TaskState<T>> state = NewState<T>();

  // Frames come and go with every call: recycled rather than taken from the heap each time.
  static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Deallocate(frame, size); }

  // Eager: an async function runs synchronously up to its first wait.
  std::suspend_never initial_suspend() noexcept { return {}; }
  // The frame frees itself when the body ends; dropping the Task never kills running work.
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { state->TrySetError(std::current_exception()); }
  Task<T> get_return_object() { return Task<T>(state); }
};

template <class T>
struct Promise : PromiseBase<T> {
  template <class U>
  void return_value(U&& value) {
    this->state->TrySetValue(std::forward<U>(value));
  }
};

template <>
struct Promise<void> : PromiseBase<void> {
  void return_void() { this->state->TrySetValue(Unit{}); }
};

// Keeps its own reference to the state: the Task that was awaited may live in an object that is gone by
// the time the coroutine resumes.
//
// The result is shared by every awaiter, so none may take it away from the others: a copyable result is
// handed out as a copy, a move-only one as a const reference into the task (valid while the task is).
template <class T>
class TaskAwaiter {
 public:
  explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}

  bool await_ready() const noexcept { return _state->IsDone(); }
  void await_suspend(std::coroutine_handle<> waiter) const {
    _state->OnDone([waiter] { waiter.resume(); });
  }
  decltype(auto) await_resume() const {
    if constexpr (std::is_void_v<T>) {
      _state->Get();
    } else if constexpr (std::is_copy_constructible_v<T>) {
      return T(_state->Get());
    } else {
      return static_cast<const T&>(_state->Get());
    }
  }

 private:
  std::shared_ptr<TaskState<T>> _state;
};

}  // namespace detail

// A shared, eagerly started asynchronous result. Any number of callers may co_await the same task;
// each resumes on the main thread's run queue. A failed task rethrows its error into every awaiter.
template <class T>
class Task {
 public:
  using State = detail::TaskState<T>;
  using promise_type = detail::Promise<T>;

  Task() = default;
  explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

  bool IsValid() const { return _state != nullptr; }
  bool IsCompleted() const { return _state && _state->IsDone(); }
  bool IsFaulted() const { return _state && _state->IsFaulted(); }
  std::exception_ptr Error() const { return _state ? _state->Error() : nullptr; }
  // The result of a finished task; rethrows its error.
  decltype(auto) Result() const {
    if constexpr (std::is_void_v<T>) {
      Checked().Get();
    } else {
      return static_cast<const T&>(Checked().Get());
    }
  }

  // Runs `continuation` on the main run queue once the task has finished (at once if it already has).
  void OnCompleted(Runtime::Work continuation) const { Checked().OnDone(std::move(continuation)); }

  detail::TaskAwaiter<T> operator co_await() const& { return detail::TaskAwaiter<T>(CheckedPtr()); }
  // A temporary task would take a move-only result with it while the awaiter still refers to it.
  detail::TaskAwaiter<T> operator co_await() const&& {
    static_assert(std::is_void_v<T> || std::is_copy_constructible_v<T>,
                  "a move-only result is read by reference: keep the task in a variable and await that");
    return detail::TaskAwaiter<T>(CheckedPtr());
  }

  const std::shared_ptr<State>& StatePtr() const { return _state; }

  // An already finished task.
  static Task CompletedTask() requires std::is_void_v<T> {
    auto state = detail::NewState<T>();
    state->TrySetValue(detail::Unit{});
    return Task(std::move(state));
  }

 private:
  const std::shared_ptr<State>& CheckedPtr() const {
    if (!_state) throw std::logic_error("A task that was never started was used.");
    return _state;
  }
  State& Checked() const { return *CheckedPtr(); }

  std::shared_ptr<State> _state;
};

template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
  auto state = detail::NewState<std::decay_t<T>>();
  state->TrySetValue(std::forward<T>(value));
  return Task<std::decay_t<T>>(std::move(state));
}

inline Task<void> CompletedTask() { return Task<void>::CompletedTask(); }

}  // namespace async
