#pragma once

#include <string_view>

#include "engine/core/Log.h"

namespace Grimwick {

// The game's log wrapper: every line it writes starts with "mydebug: ".
class DebugSimple {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogCustom(engine::LogType logType, std::string_view message);
};

}  // namespace Grimwick
