#include "host/HostWorker.h"

#include "host/ThreadNames.h"

namespace host {

HostWorker::HostWorker() : _thread([this] { Run(); }) {}

HostWorker::~HostWorker() { Stop(); }

void HostWorker::Post(Job job, double delayMs) {
  auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double, std::milli>(delayMs > 0 ? delayMs : 0));
  bool wake = false;
  {
    std::lock_guard guard(_lock);
    if (_stopping) return;
    _jobs.push(Entry{due, _sequence++, std::move(job)});
    // Stepped and shut, the worker could only look and sleep again: the WaitIdle that opens it wakes it.
    // A wake costs the posting thread a switch to the worker and back, a few microseconds.
    wake = !_stepped || _open;
  }
  if (wake) _wake.notify_one();
}

void HostWorker::Stop() {
  {
    std::lock_guard guard(_lock);
    // A Stop made by a job cannot join its own thread, so it leaves the thread joinable and a
    // later Stop from outside still joins it.
    if (_stopping && !_thread.joinable()) return;
    _stopping = true;
  }
  _wake.notify_one();
  if (_thread.joinable() && !IsWorkerThread()) _thread.join();
}

void HostWorker::Run() {
  ThreadNames::SetCurrent("host-worker");
  std::unique_lock lock(_lock);
  while (!_stopping) {
    if (_jobs.empty() || (_stepped && !_open)) {
      _idle.notify_all();
      _wake.wait(lock);
      continue;
    }
    auto due = _jobs.top().due;
    if (Clock::now() < due) {
      _idle.notify_all();
      _wake.wait_until(lock, due);
      continue;
    }
    // priority_queue only hands out const tops; the job is moved out just before the pop drops it.
    Job job = std::move(const_cast<Entry&>(_jobs.top()).job);
    _jobs.pop();
    _running = true;
    lock.unlock();
    job();
    lock.lock();
    _running = false;
    _idle.notify_all();
  }
  _idle.notify_all();
}

bool HostWorker::WaitIdle(std::chrono::milliseconds limit) {
  if (IsWorkerThread()) return false;
  std::unique_lock lock(_lock);
  const auto settled = [this] { return _stopping || (!_running && (_jobs.empty() || _jobs.top().due > Clock::now())); };
  // Most frames have nothing due: answering at once spares a wake of the worker and a futex round trip
  // a frame, which on a short headless level was as much work as the game's own.
  if (settled()) return true;
  if (_stepped) {
    _open = true;
    _wake.notify_one();
  }
  const bool idle = _idle.wait_for(lock, limit, settled);
  _open = false;
  return idle;
}

void HostWorker::SetStepped(bool stepped) {
  {
    std::lock_guard guard(_lock);
    _stepped = stepped;
  }
  _wake.notify_one();
}

}  // namespace host
