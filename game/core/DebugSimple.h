#pragma once

#include <string_view>

#include "engine/core/Log.h"

namespace Grimwick {

// The game's log wrapper: every line it writes starts with "mydebug: ". A null C string is written as
// empty text (a string_view cannot be made from one).
class DebugSimple {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogCustom(engine::LogType logType, std::string_view message);

  static void Log(const char* message);
  static void LogWarning(const char* message);
  static void LogError(const char* message);
  static void LogCustom(engine::LogType logType, const char* message);
};

}  // namespace Grimwick
