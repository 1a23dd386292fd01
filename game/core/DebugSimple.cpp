#include "game/core/DebugSimple.h"

#include <string>

namespace Grimwick {

namespace {
// Longer than any line the game writes in play, so the first one does not grow the buffer either.
constexpr std::size_t kLineRoom = 256;
std::string_view Text(const char* message) { return message ? std::string_view(message) : std::string_view(); }
}  // namespace

void DebugSimple::LogCustom(engine::LogType logType, std::string_view message) {
  // One buffer for every line: a message in play (a heal offered, a notice) then costs no allocation
  // once a line as long has been written. A log handler that logs again gets a line of its own.
  static thread_local std::string line;
  static thread_local bool writing = false;
  if (writing) {
    engine::Log::Write(logType, std::string("mydebug: ").append(message));
    return;
  }
  writing = true;
  if (line.capacity() < kLineRoom) line.reserve(kLineRoom);
  line.assign("mydebug: ").append(message);
  try {
    engine::Log::Write(logType, line);
  } catch (...) {
    writing = false;
    throw;
  }
  writing = false;
}

void DebugSimple::Log(std::string_view message) { LogCustom(engine::LogType::Log, message); }
void DebugSimple::LogWarning(std::string_view message) { LogCustom(engine::LogType::Warning, message); }
void DebugSimple::LogError(std::string_view message) { LogCustom(engine::LogType::Error, message); }

void DebugSimple::LogCustom(engine::LogType logType, const char* message) { LogCustom(logType, Text(message)); }
void DebugSimple::Log(const char* message) { Log(Text(message)); }
void DebugSimple::LogWarning(const char* message) { LogWarning(Text(message)); }
void DebugSimple::LogError(const char* message) { LogError(Text(message)); }

}  // namespace Grimwick
