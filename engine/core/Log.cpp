#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct LogState {
  std::mutex lock;
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextId = 1;
  bool echo = true;
};
LogState& Logging() {
  static LogState state;
  return state;
}
}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Warning:
      return "Warning";
    case LogType::Log:
      return "Log";
    case LogType::Exception:
      return "Exception";
  }
  return "Log";
}

void Log::Write(LogType type, std::string_view message) {
  std::vector<Listener> listeners;
  bool echo;
  {
    std::lock_guard guard(Logging().lock);
    echo = Logging().echo;
    // Copied only when someone listens: a line nobody hears (a quiet run) costs no allocation.
    if (!Logging().listeners.empty()) {
      listeners.reserve(Logging().listeners.size());
      for (auto& [id, l] : Logging().listeners) listeners.push_back(l);
    }
  }
  if (echo) {
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()), message.data());
  }
  if (listeners.empty()) return;
  const std::string text(message);
  for (auto& l : listeners) l(type, text);
}

int Log::AddListener(Listener listener) {
  std::lock_guard guard(Logging().lock);
  int id = Logging().nextId++;
  Logging().listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  std::lock_guard guard(Logging().lock);
  auto& ls = Logging().listeners;
  std::erase_if(ls, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleEcho(bool echo) {
  std::lock_guard guard(Logging().lock);
  Logging().echo = echo;
}

}  // namespace engine
