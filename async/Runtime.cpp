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
  _timers.push(Timer{_nowMs + (delayMs > 0 ? delayMs : 0), _sequence++, std::move(work), std::move(cancel)});
}

void Runtime::SetNow(double nowMs) {
  _nowMs = nowMs;
  while (!_timers.empty() && _timers.top().dueMs <= _nowMs + kClockSlackMs) {
    Work work = std::move(const_cast<Timer&>(_timers.top()).work);
    _timers.pop();
    Post(std::move(work));
  }
}

void Runtime::Reset() {
  // Bounded: work released by a cancellation may schedule new timers, which are cancelled in turn.
  for (int round = 0; round < 16 && !_timers.empty(); ++round) {
    while (!_timers.empty()) {
      Work cancel = std::move(const_cast<Timer&>(_timers.top()).cancel);
      _timers.pop();
      if (cancel) Post(std::move(cancel));
    }
    RunPending();
  }
  {
    std::lock_guard lock(_queueLock);
    _queue.clear();
  }
  _draining.clear();
  while (!_timers.empty()) _timers.pop();
  _nowMs = 0;
  _sequence = 0;
}

}  // namespace async
