/*
 * Decides whether work runs at once or waits for the main thread, by comparing small per-thread
 * ids. Initialize records the caller's id and builds an executer that runs a runnable in place on
 * that thread and passes it to the dispatcher's queue from others. RunOnLibraryThread forwards to
 * this executer and throws while there is none, so Initialize has to come first. The two callbacks
 * given to the host implementation take runnables out of lock-guarded static queues.
 */
#include "vell/core/Thread.h"

#include <mutex>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "vell/core/ActionQueue.h"
#include "vell/core/MainThreadDispatcher.h"
#include "vell/core/ThreadImplAndroid.h"

namespace Vell {

std::deque<Thread::Runnable> Thread::_instantQueue;
Internal::SpinLock Thread::_instantLock;
std::map<std::int32_t, Thread::Runnable> Thread::_delayedQueue;
Internal::SpinLock Thread::_delayedLock;
std::function<bool(Thread::Runnable)> Thread::_libraryThreadExecuter;
std::unique_ptr<Internal::IThreadImpl> Thread::_impl;
// Ids start at 1, so -1 matches no thread and IsMainThread is false everywhere until Initialize
// stores a real id.
std::atomic<std::int32_t> Thread::_mainThreadId{-1};
std::shared_ptr<IDispatcher> Thread::_dispatcher;

namespace {
std::atomic<std::int32_t> g_nextThreadId{1};
}  // namespace

void Thread::Initialize() {
  if (!_impl) {
    _impl = std::make_unique<Internal::ThreadImplAndroid>(&Thread::RunOnMainThreadCallback,
                                                          &Thread::RunOnMainThreadDelayedCallback);
  }
  _mainThreadId.store(GetCurrentThreadId(), std::memory_order_release);

  auto* object = engine::GameObject::Create(MainThreadDispatcher::kObjectName);
  engine::GameObject::DontDestroyOnLoad(object);
  auto* dispatcher = object->AddComponent<MainThreadDispatcher>();
  // Host threads keep the queue, not the component: the queue stays valid even if the world goes.
  _dispatcher = dispatcher->Actions();

  _libraryThreadExecuter = [queue = _dispatcher](Runnable runnable) {
    if (IsMainThread()) {
      runnable();
      return true;
    }
    queue->Dispatch(std::move(runnable));
    return false;
  };
}

bool Thread::RunOnLibraryThread(Runnable runnable) {
  if (!_libraryThreadExecuter) throw std::logic_error("Thread.RunOnLibraryThread before Thread.Initialize");
  return _libraryThreadExecuter(std::move(runnable));
}

std::int32_t Thread::GetCurrentThreadId() {
  // Initialised on a thread's first call: the first thread to ask gets 1, the next 2. Relaxed
  // order is enough, as the ids need to be distinct but order no other data.
  thread_local const std::int32_t id = g_nextThreadId.fetch_add(1, std::memory_order_relaxed);
  return id;
}

void Thread::Reset() {
  // The executer holds its own reference to the queue, so both it and _dispatcher must be cleared
  // to let the queue go.
  _libraryThreadExecuter = nullptr;
  _dispatcher.reset();
  _impl.reset();
  _mainThreadId.store(-1, std::memory_order_release);
  {
    std::lock_guard guard(_instantLock);
    _instantQueue.clear();
  }
  std::lock_guard guard(_delayedLock);
  _delayedQueue.clear();
}

void Thread::RunOnMainThreadCallback() {
  Runnable runnable;
  {
    std::lock_guard guard(_instantLock);
    if (_instantQueue.empty()) return;  // outside the host's contract; nothing to run
    runnable = std::move(_instantQueue.front());
    _instantQueue.pop_front();
  }
  // Runs after the lock is released: SpinLock is not recursive, so a runnable that reached the
  // same lock would spin forever.
  runnable();
}

void Thread::RunOnMainThreadDelayedCallback(std::int32_t key) {
  Runnable runnable;
  {
    std::lock_guard guard(_delayedLock);
    auto it = _delayedQueue.find(key);
    if (it == _delayedQueue.end()) return;
    runnable = std::move(it->second);
    _delayedQueue.erase(it);
  }
  runnable();
}

}  // namespace Vell
