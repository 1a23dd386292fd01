#pragma once

#include <atomic>
#include <thread>

namespace Vell::Internal {

// A lock for a few instructions of queue work that host threads and the main thread share; waiting
// threads yield rather than sleep.
class SpinLock {
 public:
  void lock() noexcept {
    while (_flag.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  bool try_lock() noexcept { return !_flag.test_and_set(std::memory_order_acquire); }
  void unlock() noexcept { _flag.clear(std::memory_order_release); }

 private:
  std::atomic_flag _flag = ATOMIC_FLAG_INIT;
};

}  // namespace Vell::Internal
