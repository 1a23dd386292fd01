#include "engine/core/Log.h"

#include <cstdio>
#include <memory>
#include <string>
#include <mutex>
#include <vector>

namespace engine {

namespace {
using Listeners = std::vector<std::pair<int, Log::Listener>>;

struct LogState {
  std::mutex lock;
  // Replaced, never changed in place, when a listener comes or goes: a line takes the list by
  // reference count, so writing one copies no listener, and a listener removed while a line is being
  // heard (or one that logs again) is still whole until that line is done.
  std::shared_ptr<const Listeners> listeners = std::make_shared<const Listeners>();
  int nextId = 1;
  bool echo = true;
};

// Longer than any line the game writes in play, so the first one heard does not grow the buffer.
constexpr std::size_t kLineRoom = 256;

// The text handed to listeners, kept per thread so that a line heard in play builds no string once
// one as long has been heard. A listener that logs again gets a string of its own.
struct HeardLine {
  std::string text;
  bool inUse = false;
};
HeardLine& Heard() {
  static thread_local HeardLine line;
  return line;
}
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
  std::shared_ptr<const Listeners> listeners;
  bool echo;
  {
    std::lock_guard guard(Logging().lock);
    echo = Logging().echo;
    listeners = Logging().listeners;
  }
  if (echo) {
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()), message.data());
  }
  if (listeners->empty()) return;
  HeardLine& heard = Heard();
  if (heard.inUse) {
    const std::string text(message);
    for (const auto& [id, l] : *listeners) l(type, text);
    return;
  }
  heard.inUse = true;
  struct Release {
    HeardLine& line;
    ~Release() { line.inUse = false; }
  } release{heard};
  heard.text.assign(message);
  for (const auto& [id, l] : *listeners) l(type, heard.text);
}

int Log::AddListener(Listener listener) {
  // Lines are mostly heard on the thread that listens (the main loop): its buffer is made now.
  if (Heard().text.capacity() < kLineRoom) Heard().text.reserve(kLineRoom);
  std::lock_guard guard(Logging().lock);
  int id = Logging().nextId++;
  auto next = std::make_shared<Listeners>(*Logging().listeners);
  next->emplace_back(id, std::move(listener));
  Logging().listeners = std::move(next);
  return id;
}

void Log::RemoveListener(int id) {
  std::lock_guard guard(Logging().lock);
  auto next = std::make_shared<Listeners>(*Logging().listeners);
  std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
  Logging().listeners = std::move(next);
}

void Log::SetConsoleEcho(bool echo) {
  std::lock_guard guard(Logging().lock);
  Logging().echo = echo;
}

}  // namespace engine
