#pragma once

#include <string>

#include "vell/core/Adjust/AdjustEnvironment.h"
#include "vell/core/Adjust/AdjustLogLevel.h"

namespace Vell {

// The attribution SDK's start-up settings. Only the token and the environment can be set; the log
// level and event buffering always travel as Verbose and off.
class AdjustConfig {
 public:
  AdjustConfig& SetToken(std::string token) {
    _token = std::move(token);
    return *this;
  }
  AdjustConfig& SetEnvironment(AdjustEnvironment environment) {
    _environment = environment;
    return *this;
  }

  const std::string& Token() const { return _token; }
  AdjustEnvironment Environment() const { return _environment; }
  AdjustLogLevel LogLevel() const { return _logLevel; }
  bool EventBufferingEnabled() const { return _eventBufferingEnabled; }

 private:
  std::string _token;
  AdjustEnvironment _environment = AdjustEnvironment::Sandbox;
  AdjustLogLevel _logLevel = AdjustLogLevel::Verbose;
  bool _eventBufferingEnabled = false;
};

}  // namespace Vell
