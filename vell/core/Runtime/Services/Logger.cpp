#include "vell/core/Runtime/Services/Logger.h"

#include <string>

#include "engine/core/Log.h"

namespace Vell {

void Logger::Debug(const std::string& message) {
  if (_logLevel > Vell::LogLevel::Warning) return;
  // One buffer per thread, grown once: a debug line costs no allocation in steady use.
  thread_local std::string line;
  line.assign(_tag).append(": ").append(message);
  engine::Log::Info(line);
}

}  // namespace Vell
