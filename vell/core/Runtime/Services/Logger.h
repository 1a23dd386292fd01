#pragma once

#include <string>

#include "vell/core/Runtime/Services/ILogger.h"
#include "vell/core/Runtime/Services/LogLevel.h"

namespace Vell {

// Writes "tag: message" to the engine's console while its level is Warning or lower.
class Logger : public ILogger {
 public:
  explicit Logger(std::string tag, Vell::LogLevel level = Vell::LogLevel::Verbose)
      : _tag(std::move(tag)), _logLevel(level) {}

  void Debug(const std::string& message) override;

  Vell::LogLevel LogLevel() const { return _logLevel; }
  const std::string& Tag() const { return _tag; }

 private:
  std::string _tag;
  Vell::LogLevel _logLevel;
};

}  // namespace Vell
