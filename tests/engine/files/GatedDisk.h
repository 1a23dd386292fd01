#pragma once

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/Disk.h"
#include "engine/files/FileError.h"
#include "engine/files/SystemDisk.h"

namespace testsupport {

// A disk a test can stall (every write waits at the gate until it opens) or break (the next writes
// fail), writing through to the real one; it records what reached it.
class GatedDisk : public engine::Disk {
 public:
  void Replace(const std::string& path, std::string_view bytes, mode_t mode) override {
    Enter(path);
    _real.Replace(path, bytes, mode);
    Leave(path, std::string(bytes));
  }
  void Append(const std::string& path, std::string_view bytes, mode_t mode) override {
    Enter(path);
    _real.Append(path, bytes, mode);
    Leave(path, std::string(bytes));
  }

  void Stall() {
    std::lock_guard guard(_lock);
    _open = false;
  }
  void Open() {
    {
      std::lock_guard guard(_lock);
      _open = true;
    }
    _changed.notify_all();
  }
  void FailNext(int count) {
    std::lock_guard guard(_lock);
    _failuresLeft = count;
  }
  // Until `count` writes have come to the disk (and, while it stalls, are held at its gate).
  void WaitForStarted(int count) {
    std::unique_lock lock(_lock);
    _changed.wait(lock, [&] { return _started >= count; });
  }
  int started() {
    std::lock_guard guard(_lock);
    return _started;
  }
  // What the writes that succeeded carried, in order; only those of `path` when one is named.
  std::vector<std::string> written(const std::string& path = "") {
    std::lock_guard guard(_lock);
    std::vector<std::string> found;
    for (const auto& [to, bytes] : _written) {
      if (path.empty() || to == path) found.push_back(bytes);
    }
    return found;
  }

 private:
  void Enter(const std::string& path) {
    std::unique_lock lock(_lock);
    ++_started;
    _changed.notify_all();
    _changed.wait(lock, [&] { return _open; });
    if (_failuresLeft > 0) {
      --_failuresLeft;
      throw engine::FileError(path + ": cannot be written: " + std::strerror(ENOSPC), ENOSPC);
    }
  }
  void Leave(const std::string& path, std::string bytes) {
    std::lock_guard guard(_lock);
    _written.emplace_back(path, std::move(bytes));
  }

  engine::SystemDisk _real;
  std::mutex _lock;
  std::condition_variable _changed;
  bool _open = true;
  int _failuresLeft = 0;
  int _started = 0;
  std::vector<std::pair<std::string, std::string>> _written;
};

}  // namespace testsupport
