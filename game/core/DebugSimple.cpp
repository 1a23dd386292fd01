#include "game/core/DebugSimple.h"

#include <string>

namespace Grimwick {

namespace {
std::string_view Text(const char* message) { return message ? std::string_view(message) : std::string_view(); }
}  // namespace

void DebugSimple::LogCustom(engine::LogType logType, std::string_view message) {
  std::string line = "mydebug: ";
  line += message;
  engine::Log::Write(logType, line);
}

void DebugSimple::Log(std::string_view message) { LogCustom(engine::LogType::Log, message); }
void DebugSimple::LogWarning(std::string_view message) { LogCustom(engine::LogType::Warning, message); }
void DebugSimple::LogError(std::string_view message) { LogCustom(engine::LogType::Error, message); }

void DebugSimple::LogCustom(engine::LogType logType, const char* message) { LogCustom(logType, Text(message)); }
void DebugSimple::Log(const char* message) { Log(Text(message)); }
void DebugSimple::LogWarning(const char* message) { LogWarning(Text(message)); }
void DebugSimple::LogError(const char* message) { LogError(Text(message)); }

}  // namespace Grimwick
