/*
 * Merges file writes into one slot per path and carries them out on a single worker thread.
 * Replace and Append store their bytes under _lock and signal _work; Run takes the longest-queued
 * slot that is due, writes it with the lock released, then records the result and signals _done
 * for waiters. The counters link the two sides: submitted grows with each hand-in, while written
 * and failedUpTo say how many of them an attempt covered. Messages gather in _reports until a
 * calling thread delivers them through Report, which takes _lock itself.
 */
#include "engine/files/BackgroundWriter.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

#include "engine/files/SystemDisk.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

BackgroundWriter& BackgroundWriter::Shared() {
  // Never destroyed: the game waits for it at quit, and a static destructor would run after the log's.
  static BackgroundWriter* shared = new BackgroundWriter();
  return *shared;
}

BackgroundWriter::BackgroundWriter() : _systemDisk(std::make_unique<SystemDisk>()), _disk(_systemDisk.get()) {
  _thread = std::thread([this] { Run(); });
}

BackgroundWriter::BackgroundWriter(Disk& disk) : _disk(&disk) {
  _thread = std::thread([this] { Run(); });
}

BackgroundWriter::~BackgroundWriter() {
  // Has to come before _stop is set: Run leaves as soon as nothing is due, even if a failed write
  // is still sitting out its pause.
  WaitAll();
  {
    std::lock_guard guard(_lock);
    _stop = true;
  }
  _work.notify_all();
  _thread.join();
  Report();
}

void BackgroundWriter::UseDisk(Disk* disk) {
  std::unique_lock lock(_lock);
  for (auto& [path, slot] : _slots) WaitLocked(lock, path);
  // WaitLocked can return while newer work of a path is being written. Run uses its own copy of
  // the disk pointer during a write, so the old disk must be idle before the caller may destroy
  // it.
  _done.wait(lock, [this] {
    return std::none_of(_slots.begin(), _slots.end(), [](const auto& entry) { return entry.second.inFlight; });
  });
  if (!disk && !_systemDisk) _systemDisk = std::make_unique<SystemDisk>();
  _disk = disk ? disk : _systemDisk.get();
}

void BackgroundWriter::Replace(const std::string& path, std::string bytes, mode_t mode) {
  Hand(path, Kind::Replace, std::move(bytes), 0, 0, mode);
}

void BackgroundWriter::Append(const std::string& path, std::string bytes, std::size_t lines, std::size_t maxLines,
                              mode_t mode) {
  Hand(path, Kind::Append, std::move(bytes), lines, maxLines, mode);
}

void BackgroundWriter::Hand(const std::string& path, Kind kind, std::string bytes, std::size_t lines,
                            std::size_t maxLines, mode_t mode) {
  {
    std::lock_guard guard(_lock);
    Slot& slot = _slots[path];
    slot.kind = kind;
    slot.mode = mode;
    if (kind == Kind::Replace) {
      slot.bytes = std::move(bytes);
    } else {
      slot.bytes += bytes;
      slot.lines += lines;
      slot.maxLines = maxLines;
      // With 8 lines waiting, 4 more handed in and a limit of 10, lines becomes 12 and the oldest
      // 2 go.
      if (slot.lines > maxLines) {
        const std::size_t drop = slot.lines - maxLines;
        DropOldest(slot, drop);
        _reports.emplace_back(false, path + ": " + std::to_string(drop) + " oldest lines dropped: more than " +
                                         std::to_string(maxLines) + " were waiting to be written");
      }
    }
    // A slot that is already pending keeps its turn; only an idle one joins at the back.
    if (!slot.pending) slot.queuedAt = ++_queued;
    slot.pending = true;
    ++slot.submitted;
    // A path that keeps failing keeps its pause between tries; new work alone does not hurry the disk.
  }
  _work.notify_one();
  Report();
}

// Cuts just after a newline, so whole lines go. `count` must not exceed slot.lines, or the
// unsigned subtraction would wrap; both callers pass lines minus a limit.
void BackgroundWriter::DropOldest(Slot& slot, std::size_t count) {
  std::size_t cut = 0;
  for (std::size_t n = 0; n < count && cut < slot.bytes.size(); ++n) {
    const std::size_t end = slot.bytes.find('\n', cut);
    cut = end == std::string::npos ? slot.bytes.size() : end + 1;
  }
  slot.bytes.erase(0, cut);
  slot.lines -= count;
}

bool BackgroundWriter::Wait(const std::string& path) {
  bool written;
  {
    std::unique_lock lock(_lock);
    written = WaitLocked(lock, path);
  }
  Report();
  return written;
}

bool BackgroundWriter::WaitAll() {
  bool written = true;
  {
    std::unique_lock lock(_lock);
    std::vector<std::string> paths;
    for (const auto& [path, slot] : _slots) paths.push_back(path);
    // WaitLocked stands left of && so that the remaining paths are still waited for after one has
    // failed.
    for (const std::string& path : paths) written = WaitLocked(lock, path) && written;
  }
  Report();
  return written;
}

bool BackgroundWriter::WaitLocked(std::unique_lock<std::mutex>& lock, const std::string& path) {
  auto found = _slots.find(path);
  if (found == _slots.end()) return true;
  Slot& slot = found->second;  // map nodes stay where they are
  const std::uint64_t target = slot.submitted;
  const std::uint64_t failedBefore = slot.failedAttempts;
  for (;;) {
    if (slot.written >= target) return true;
    // A failure counts only if that attempt covered this call's work. With target 3 and an attempt
    // under way that took hand-ins up to 2, its failure sets failedUpTo to 2, and the wait goes on
    // to the next attempt.
    if (slot.failedAttempts > failedBefore && slot.failedUpTo >= target) return false;
    if (!slot.pending && !slot.inFlight) return false;  // given up: nothing more will be tried
    // Brings a paused retry forward, so the caller does not sit out a backoff of up to ten
    // seconds.
    if (slot.pending && !slot.inFlight && slot.retryAt > Clock::now()) {
      slot.retryAt = Clock::now();
      _work.notify_one();
    }
    _done.wait(lock);
  }
}

// Skips slots that have not failed or are being written. submitted stays ahead of written, so
// Written keeps returning false for the path until a later write succeeds.
void BackgroundWriter::DropFailed() {
  {
    std::lock_guard guard(_lock);
    for (auto& [path, slot] : _slots) {
      if (!slot.pending || slot.inFlight || slot.failuresInRow == 0) continue;
      slot.pending = false;
      slot.bytes.clear();
      slot.lines = 0;
      _reports.emplace_back(true, "not written, given up: " + path + " (" + slot.lastError + ")");
      slot.lastError.clear();
      slot.failuresInRow = 0;
      slot.backoff = {};
    }
  }
  Report();
}

bool BackgroundWriter::Written(const std::string& path) {
  std::lock_guard guard(_lock);
  auto found = _slots.find(path);
  return found == _slots.end() || found->second.written == found->second.submitted;
}

void BackgroundWriter::SetReporter(Reporter reporter) {
  std::lock_guard guard(_lock);
  _reporter = std::move(reporter);
}

// Takes the messages and a copy of the reporter under the lock but calls it after release, so a
// reporter may use this writer again without deadlock.
void BackgroundWriter::Report() {
  std::vector<std::pair<bool, std::string>> reports;
  Reporter reporter;
  {
    std::lock_guard guard(_lock);
    if (_reports.empty()) return;
    reports.swap(_reports);
    reporter = _reporter;
  }
  for (const auto& [error, text] : reports) {
    if (reporter) {
      reporter(error, text);
    } else {
      std::fprintf(stderr, "%s: %s\n", error ? "error" : "warning", text.c_str());
    }
  }
}

std::uint64_t BackgroundWriter::writes() {
  std::lock_guard guard(_lock);
  return _writes;
}

std::uint64_t BackgroundWriter::failures() {
  std::lock_guard guard(_lock);
  return _failures;
}

// Call with _lock held. Picks the due slot with the smallest queuedAt; `wake` gets the earliest
// retryAt among paused slots, or max() if there are none, and Run then sleeps until signalled.
BackgroundWriter::Slot* BackgroundWriter::Next(std::string& path, Clock::time_point& wake) {
  const Clock::time_point now = Clock::now();
  wake = Clock::time_point::max();
  Slot* next = nullptr;
  for (auto& [name, slot] : _slots) {
    if (!slot.pending || slot.inFlight) continue;
    if (slot.retryAt > now) {
      wake = std::min(wake, slot.retryAt);
    } else if (!next || slot.queuedAt < next->queuedAt) {
      next = &slot;
      path = name;
    }
  }
  return next;
}

void BackgroundWriter::Run() {
  std::unique_lock lock(_lock);
  for (;;) {
    std::string path;
    Clock::time_point wake;
    Slot* slot = Next(path, wake);
    if (!slot) {
      if (_stop) return;
      if (wake == Clock::time_point::max()) {
        _work.wait(lock);
      } else {
        _work.wait_until(lock, wake);
      }
      continue;
    }
    // The slot is emptied before unlocking, so hand-ins during the write collect as new work, and
    // upTo fixes which ones this attempt covers. The slot pointer survives the unlock because
    // entries are never erased from _slots.
    std::string bytes = std::move(slot->bytes);
    slot->bytes.clear();
    const std::size_t lines = slot->lines;
    slot->lines = 0;
    slot->pending = false;
    slot->inFlight = true;
    const std::uint64_t upTo = slot->submitted;
    const Kind kind = slot->kind;
    const mode_t mode = slot->mode;
    Disk* disk = _disk;
    lock.unlock();
    std::string error;
    try {
      if (kind == Kind::Replace) {
        disk->Replace(path, bytes, mode);
      } else {
        disk->Append(path, bytes, mode);
      }
    } catch (const std::exception& e) {
      error = e.what();
      // An empty `error` means success below, so a failure without text needs one.
      if (error.empty()) error = path + ": cannot be written";
    }
    lock.lock();
    slot->inFlight = false;
    if (error.empty()) {
      ++_writes;
      slot->written = upTo;
      if (!slot->lastError.empty()) {
        _reports.emplace_back(false,
                              path + ": written after " + std::to_string(slot->failuresInRow) + " failed attempts");
      }
      slot->lastError.clear();
      slot->failuresInRow = 0;
      slot->backoff = {};
    } else {
      ++_failures;
      ++slot->failedAttempts;
      ++slot->failuresInRow;
      slot->failedUpTo = upTo;
      // The same error in a row is reported once, not at every retry.
      if (error != slot->lastError) _reports.emplace_back(true, "not written, will try again: " + error);
      slot->lastError = error;
      if (kind == Kind::Append) {
        // The lines that failed go before any handed in since, so the file keeps their order.
        slot->bytes.insert(0, bytes);
        slot->lines += lines;
        if (slot->maxLines > 0 && slot->lines > slot->maxLines) {
          const std::size_t drop = slot->lines - slot->maxLines;
          DropOldest(*slot, drop);
          _reports.emplace_back(false, path + ": " + std::to_string(drop) +
                                           " oldest lines dropped: it cannot be written and more than " +
                                           std::to_string(slot->maxLines) + " were waiting");
        }
        if (!slot->pending) slot->queuedAt = ++_queued;
        slot->pending = true;
      } else if (!slot->pending) {
        // Put back only when nothing newer arrived during the write; otherwise the newer bytes
        // already stand in the slot.
        slot->bytes = std::move(bytes);
        slot->queuedAt = ++_queued;
        slot->pending = true;
      }
      // Pauses run 250, 500, 1000, 2000, 4000 and 8000 ms, then stay at 10000, since 16000 is
      // capped.
      slot->backoff = slot->backoff == Clock::duration{} ? Clock::duration(kFirstRetry)
                                                         : std::min<Clock::duration>(slot->backoff * 2, kLastRetry);
      slot->retryAt = Clock::now() + slot->backoff;
    }
    _done.notify_all();
  }
}

}  // namespace engine
