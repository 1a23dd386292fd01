#pragma once

#include <cstdint>
#include <mutex>
#include <queue>
#include <vector>

#include "async/InlineFunction.h"

namespace async {

// The main thread's run queue and timer queue. Task continuations never resume inside the call that
// completed their task: they are posted here and run when the main loop drains the queue, so a
// completion can never re-enter a half-updated object or a locked physics world.
//
// Time is whatever the main loop says it is (SetNow): real, unscaled time, so that delays keep running
// while the game's time scale is 0, and a headless run with a virtual clock stays reproducible.
class Runtime {
 public:
  // Kept in place: what a task, a timer or a hand-over captures fits, so posting work allocates nothing.
  using Work = InlineFunction<void()>;

  static Runtime& Main();

  // Thread-safe: any thread may post work for the main thread.
  void Post(Work work);

  // Runs posted work until the queue is empty, including work posted by the work itself.
  // Returns how many items ran. Main thread only; called from inside a work item it does nothing, as
  // the drain under way goes on with what is queued.
  std::size_t RunPending();

  // Thread-safe. Runs `work` on the main thread once the clock has reached now + delayMs. If the runtime is reset
  // first, `cancel` runs instead, so whoever waits on the timer is released rather than left suspended for ever.
  void ScheduleAfter(double delayMs, Work work, Work cancel = {});

  // Sets the clock (milliseconds of real time) and moves every timer that fell due onto the run queue,
  // in due order (ties in scheduling order). Does not run anything.
  void SetNow(double nowMs);
  double NowMs() const;

  std::size_t PendingTimers() const;

  // Cancels every timer (running its cancel work), runs what that releases, drops whatever else is
  // queued and sets the clock back to 0. The world does this when it ends, before its objects go, so
  // coroutines waiting on a delay unwind and free their frames.
  //
  // Called from inside a work item (a world ended by a continuation), it drains nothing and drops
  // nothing: the cancellations are queued, and run with the rest of the queue once that item returns.
  void Reset();

 private:
  struct Timer {
    double dueMs;
    std::uint64_t sequence;
    Work work;
    Work cancel;
  };
  struct Later {
    bool operator()(const Timer& a, const Timer& b) const {
      return a.dueMs != b.dueMs ? a.dueMs > b.dueMs : a.sequence > b.sequence;
    }
  };

  std::vector<Work> TakeTimerCancels();

  // Taken before the queue's lock when both are held (timers falling due are posted under it).
  mutable std::mutex _timerLock;
  std::mutex _queueLock;
  std::vector<Work> _queue;
  std::vector<Work> _draining;
  std::priority_queue<Timer, std::vector<Timer>, Later> _timers;
  std::uint64_t _sequence = 0;
  bool _running = false;  // main thread only
  double _nowMs = 0;
};

}  // namespace async
