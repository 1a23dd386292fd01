/*
 * A logging interface with a single method that takes finished text.
 */
#pragma once

#include <string>

namespace Vell {

class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void Debug(const std::string& message) = 0;
};

}  // namespace Vell
