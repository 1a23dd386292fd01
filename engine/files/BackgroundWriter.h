#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/Disk.h"

namespace engine {

// Writes files on a thread of its own, so a frame never waits for the disk. Work is kept per path:
// a replacement handed in while an earlier one of the same path is still pending or being written
// supersedes it (the last state wins, and it is written after the one in flight, never lost); lines to
// append are gathered and added in one go. A write that fails stays queued and is tried again, later
// and later (every Wait tries at once), and is never counted as done. Problems are logged on the thread
// that hands in work or waits, never on the writer's own, so log order stays the caller's.
class BackgroundWriter {
 public:
  static constexpr std::chrono::milliseconds kFirstRetry{250};
  static constexpr std::chrono::milliseconds kLastRetry{10000};

  // The writer the game shares (preferences, remote configuration, analytics): one thread, one queue.
  static BackgroundWriter& Shared();

  // On the real disk.
  BackgroundWriter();
  explicit BackgroundWriter(Disk& disk);
  // Writes what is queued (one more try for what keeps failing), then stops.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Where problems go (the engine's log, set by whoever has one); until then, standard error.
  using Reporter = std::function<void(bool isError, const std::string& text)>;
  void SetReporter(Reporter reporter);

  // Swaps the disk once what is queued is written or has failed; for tests that stall or break it. Null
  // puts the real disk back.
  void UseDisk(Disk* disk);

  void Replace(const std::string& path, std::string bytes, mode_t mode = 0644);
  // `bytes` holds `lines` whole lines. When more than `maxLines` wait (the file cannot be written), the
  // oldest are dropped and the count logged.
  void Append(const std::string& path, std::string bytes, std::size_t lines, std::size_t maxLines, mode_t mode = 0644);

  // Blocks until what was handed in for `path` before the call is on disk (true), or has failed once more
  // after the call (false). Nothing queued: whether the last write of `path` succeeded.
  bool Wait(const std::string& path);
  // The same for every path; true when all are on disk.
  bool WaitAll();
  // Without waiting: true when nothing is queued for `path` and its last write succeeded.
  bool Written(const std::string& path);

  // Gives up what keeps failing (after a last wait found it still failing): it is reported as lost and
  // stays not written. For the end of a run, so nothing is left retrying behind it.
  void DropFailed();

  // Tells the reporter what went wrong (or recovered) on the writer since the last report.
  void Report();

  // Writes done, and attempts that failed, since the start; for tests and benchmarks.
  std::uint64_t writes();
  std::uint64_t failures();

 private:
  enum class Kind { Replace, Append };
  struct Slot {
    Kind kind = Kind::Replace;
    mode_t mode = 0644;
    std::string bytes;  // what is still to be written
    std::size_t lines = 0;
    std::size_t maxLines = 0;
    bool pending = false;
    bool inFlight = false;
    std::uint64_t queuedAt = 0;        // when it last became pending, so no busy path starves another
    std::uint64_t submitted = 0;       // hand-ins so far
    std::uint64_t written = 0;         // hand-ins covered by the last write that succeeded
    std::uint64_t failedAttempts = 0;  // ever, so a waiter can tell a new failure from an old one
    std::uint64_t failuresInRow = 0;
    std::uint64_t failedUpTo = 0;  // hand-ins covered by the last attempt that failed
    std::string lastError;
    std::chrono::steady_clock::duration backoff{};
    std::chrono::steady_clock::time_point retryAt{};
  };

  void Run();
  void Hand(const std::string& path, Kind kind, std::string bytes, std::size_t lines, std::size_t maxLines,
            mode_t mode);
  bool WaitLocked(std::unique_lock<std::mutex>& lock, const std::string& path);
  // The next slot that may be written now, or null (and when the next retry is due).
  Slot* Next(std::string& path, std::chrono::steady_clock::time_point& wake);
  static void DropOldest(Slot& slot, std::size_t count);

  std::unique_ptr<Disk> _systemDisk;
  std::mutex _lock;
  std::condition_variable _work;
  std::condition_variable _done;
  Disk* _disk;
  std::map<std::string, Slot> _slots;
  std::vector<std::pair<bool, std::string>> _reports;  // (is an error, text)
  Reporter _reporter;
  std::uint64_t _queued = 0;
  std::uint64_t _writes = 0;
  std::uint64_t _failures = 0;
  bool _stop = false;
  std::thread _thread;
};

}  // namespace engine
