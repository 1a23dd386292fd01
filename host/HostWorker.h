#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

#include "async/InlineFunction.h"

namespace host {

// The host's own thread: runs jobs in due-time order (ties in posting order), the way a native SDK
// answers from its background threads. Stopping drops jobs that have not run yet.
class HostWorker {
 public:
  // Kept in place: an event on its way out allocates nothing.
  using Job = async::InlineFunction<void()>;

  HostWorker();
  ~HostWorker();
  HostWorker(const HostWorker&) = delete;
  HostWorker& operator=(const HostWorker&) = delete;

  // Thread-safe.
  void Post(Job job, double delayMs = 0);
  // Waits for the job running now, if any; later jobs never run.
  void Stop();
  bool IsWorkerThread() const { return std::this_thread::get_id() == _thread.get_id(); }
  // Waits until no job is running and none is due yet (later jobs may wait on), or `limit` passes.
  // Returns whether it got there. Lets tests and tools take the host's pending answers in step.
  bool WaitIdle(std::chrono::milliseconds limit);
  // Stepped, jobs run only while a WaitIdle lets them: a run whose main thread waits between frames
  // then sees the host's answers at the same frame, and the host's log and trace lines at the same
  // places among its own, however fast or loaded the machine is. Thread-safe.
  void SetStepped(bool stepped);

 private:
  using Clock = std::chrono::steady_clock;
  struct Entry {
    Clock::time_point due;
    std::uint64_t sequence;
    Job job;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
  };

  void Run();

  std::mutex _lock;
  std::condition_variable _wake;
  std::condition_variable _idle;
  bool _running = false;
  std::priority_queue<Entry, std::vector<Entry>, Later> _jobs;
  std::uint64_t _sequence = 0;
  bool _stopping = false;
  bool _stepped = false;
  bool _open = false;  // stepped: a WaitIdle is letting jobs run
  std::thread _thread;
};

}  // namespace host
