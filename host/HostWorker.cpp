#include "host/HostWorker.h"

#include "host/ThreadNames.h"

namespace host {

HostWorker::HostWorker() : _thread([this] { Run(); }) {}

HostWorker::~HostWorker() { Stop(); }

void HostWorker::Post(Job job, double delayMs) {
  auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double, std::milli>(delayMs > 0 ? delayMs : 0));
  {
    std::lock_guard guard(_lock);
    if (_stopping) return;
    _jobs.push(Entry{due, _sequence++, std::move(job)});
  }
  _wake.notify_one();
}

void HostWorker::Stop() {
  {
    std::lock_guard guard(_lock);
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
    if (_jobs.empty()) {
      _wake.wait(lock);
      continue;
    }
    auto due = _jobs.top().due;
    if (Clock::now() < due) {
      _wake.wait_until(lock, due);
      continue;
    }
    // priority_queue only hands out const tops; the job is moved out just before the pop drops it.
    Job job = std::move(const_cast<Entry&>(_jobs.top()).job);
    _jobs.pop();
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace host
