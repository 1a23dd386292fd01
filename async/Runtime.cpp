#include "async/Runtime.h"

#include "async/Errors.h"

namespace async {

namespace {
// A virtual clock advanced by 1/60 s per frame lands a hair below a round delay (120 frames give
// 1999.9999999 ms); a nanosecond of slack keeps such a delay from slipping a whole frame.
constexpr double kClockSlackMs = 1e-6;
}  // namespace

Runtime& Runtime::Main() {
  static Runtime runtime;
  return runtime;
}

void Runtime::Post(Work work) {
  std::lock_guard lock(_queueLock);
  _queue.push_back(std::move(work));
}

std::size_t Runtime::RunPending() {
  // Called from inside a work item: the drain already under way runs whatever is queued once that item
  // returns. A second walk here would run items of the outer batch again, or moved-from ones.
  if (_running) return 0;
  _running = true;
  struct Done {
    bool& running;
    ~Done() { running = false; }
  } done{_running};
  std::size_t ran = 0;
  for (;;) {
    {
      std::lock_guard lock(_queueLock);
      if (_queue.empty()) return ran;
      _draining.swap(_queue);
    }
    // Index loop: a work item may post more work, which lands in _queue, not in the vector walked here.
    for (std::size_t i = 0; i < _draining.size(); ++i) {
      Work work = std::move(_draining[i]);
      ++ran;
      // One failing item must not take the rest of the frame's work down with it.
      try {
        work();
      } catch (...) {
        ReportError(std::current_exception());
      }
    }
    _draining.clear();
  }
}

void Runtime::ScheduleAfter(double delayMs, Work work, Work cancel) {
  std::lock_guard lock(_timerLock);
  _timers.push(Timer{_nowMs + (delayMs > 0 ? delayMs : 0), _sequence++, std::move(work), std::move(cancel)});
}

void Runtime::SetNow(double nowMs) {
  std::lock_guard lock(_timerLock);
  _nowMs = nowMs;
  while (!_timers.empty() && _timers.top().dueMs <= _nowMs + kClockSlackMs) {
    Work work = std::move(const_cast<Timer&>(_timers.top()).work);
    _timers.pop();
    Post(std::move(work));
  }
}

double Runtime::NowMs() const {
  std::lock_guard lock(_timerLock);
  return _nowMs;
}

std::size_t Runtime::PendingTimers() const {
  std::lock_guard lock(_timerLock);
  return _timers.size();
}

std::vector<Runtime::Work> Runtime::TakeTimerCancels() {
  std::vector<Work> cancels;
  std::lock_guard lock(_timerLock);
  cancels.reserve(_timers.size());
  while (!_timers.empty()) {
    Work cancel = std::move(const_cast<Timer&>(_timers.top()).cancel);
    _timers.pop();
    if (cancel) cancels.push_back(std::move(cancel));
  }
  return cancels;
}

void Runtime::Reset() {
  if (_running) {
    // Inside a work item nothing may be drained (see RunPending): the cancellations are queued behind
    // the work already waiting, and the drain under way runs them all once the current item returns.
    for (Work& cancel : TakeTimerCancels()) Post(std::move(cancel));
    std::lock_guard lock(_timerLock);
    _nowMs = 0;
    _sequence = 0;
    return;
  }
  // Bounded: work released by a cancellation may schedule new timers, which are cancelled in turn.
  for (int round = 0; round < 16 && PendingTimers() != 0; ++round) {
    for (Work& cancel : TakeTimerCancels()) Post(std::move(cancel));
    RunPending();
  }
  {
    std::lock_guard lock(_queueLock);
    _queue.clear();
  }
  _draining.clear();
  std::lock_guard lock(_timerLock);
  while (!_timers.empty()) _timers.pop();
  _nowMs = 0;
  _sequence = 0;
}

}  // namespace async
