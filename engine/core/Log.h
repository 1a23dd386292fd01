#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Severities of the console log, in the order the engine's own console numbers them.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

// The console log. Lines go to standard error and to every listener (tests read the log back this way).
class Log {
 public:
  using Listener = std::function<void(LogType, const std::string&)>;

  static void Write(LogType type, std::string_view message);
  static void Info(std::string_view message) { Write(LogType::Log, message); }
  static void Warning(std::string_view message) { Write(LogType::Warning, message); }
  static void Error(std::string_view message) { Write(LogType::Error, message); }

  // Returns an id for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // Whether lines also go to standard error (on by default; quiet runs and tests may switch it off).
  static void SetConsoleEcho(bool echo);
};

}  // namespace engine
