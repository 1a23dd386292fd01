#include "game/core/DebugSimple.h"

#include <string>

namespace Grimwick {

void DebugSimple::LogCustom(engine::LogType logType, std::string_view message) {
  std::string line = "mydebug: ";
  line += message;
  engine::Log::Write(logType, line);
}

void DebugSimple::Log(std::string_view message) { LogCustom(engine::LogType::Log, message); }
void DebugSimple::LogWarning(std::string_view message) { LogCustom(engine::LogType::Warning, message); }
void DebugSimple::LogError(std::string_view message) { LogCustom(engine::LogType::Error, message); }

}  // namespace Grimwick
