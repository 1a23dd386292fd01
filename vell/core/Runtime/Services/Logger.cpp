/*
 * Debug messages go out through the engine's Info log; level Error silences them.
 */
#include "vell/core/Runtime/Services/Logger.h"

#include "engine/core/Log.h"

namespace Vell {

void Logger::Debug(const std::string& message) {
  if (_logLevel > Vell::LogLevel::Warning) return;
  engine::Log::Info(_tag + ": " + message);
}

}  // namespace Vell
