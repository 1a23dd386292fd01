/*
 * Collects the engine's log lines through a listener that lives exactly as long as the object. The
 * listener appends under the lock, and the queries other than Lines search the copy that Lines
 * takes under the same lock, so a search never holds up a thread that is logging.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

// Every line of the engine's console while it lives; host threads may write too, hence the lock.
// A quiet capture also keeps the lines off standard error.
class LogCapture {
 public:
  struct Line {
    engine::LogType type;
    std::string text;
  };

  explicit LogCapture(bool quiet = false) : _quiet(quiet) {
    if (_quiet) engine::Log::SetConsoleEcho(false);
    _id = engine::Log::AddListener([this](engine::LogType type, const std::string& text) {
      std::lock_guard guard(_lock);
      _lines.push_back({type, text});
    });
  }
  ~LogCapture() {
    // The listener captures this, so it has to be gone before the members are destroyed.
    engine::Log::RemoveListener(_id);
    if (_quiet) engine::Log::SetConsoleEcho(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const {
    std::lock_guard guard(_lock);
    return _lines;
  }
  std::vector<std::string> Texts(engine::LogType type) const {
    std::vector<std::string> out;
    for (const auto& line : Lines()) {
      if (line.type == type) out.push_back(line.text);
    }
    return out;
  }
  bool Contains(const std::string& fragment) const {
    for (const auto& line : Lines()) {
      if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
  }
  // Matches the whole text, where Contains is satisfied by a fragment of a line of whichever type.
  int Count(engine::LogType type, const std::string& text) const {
    int n = 0;
    for (const auto& line : Lines()) n += (line.type == type && line.text == text) ? 1 : 0;
    return n;
  }
  void Clear() {
    std::lock_guard guard(_lock);
    _lines.clear();
  }

 private:
  mutable std::mutex _lock;
  std::vector<Line> _lines;
  int _id = 0;
  bool _quiet;
};

}  // namespace testsupport
