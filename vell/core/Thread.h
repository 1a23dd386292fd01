#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "async/InlineFunction.h"

#include "vell/core/SpinLock.h"

namespace Vell {

class IDispatcher;

namespace Internal {
class IThreadImpl;
}

// The hand-over to the main thread. Every object of the library and the game is touched on the main
// thread only; the host's threads reach it through RunOnLibraryThread, which runs the work at once on
// the main thread and otherwise queues it for the next frame's drain.
class Thread {
 public:
  using Runnable = async::InlineFunction<void()>;

  // Once, on the main thread, at start-up: remembers the main thread, creates the persistent
  // dispatcher object in the current world and sets up the host's thread callbacks.
  static void Initialize();
  // True when the runnable already ran (the caller is on the main thread); false when it was queued.
  // Fails with std::logic_error before Initialize.
  static bool RunOnLibraryThread(Runnable runnable);
  // A small number naming the calling thread, stable for its life.
  static std::int32_t GetCurrentThreadId();
  static std::int32_t MainThreadId() { return _mainThreadId.load(std::memory_order_acquire); }
  static bool IsMainThread() { return GetCurrentThreadId() == MainThreadId(); }

  // Back to the state before Initialize, for tests and process restarts. No host thread may call in
  // while it runs.
  static void Reset();

 private:
  static void RunOnMainThreadCallback();
  static void RunOnMainThreadDelayedCallback(std::int32_t key);

  static std::deque<Runnable> _instantQueue;
  static Internal::SpinLock _instantLock;
  static std::map<std::int32_t, Runnable> _delayedQueue;
  static Internal::SpinLock _delayedLock;
  static std::function<bool(Runnable)> _libraryThreadExecuter;
  static std::unique_ptr<Internal::IThreadImpl> _impl;
  static std::atomic<std::int32_t> _mainThreadId;
  static std::shared_ptr<IDispatcher> _dispatcher;
};

}  // namespace Vell
