#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/AnalyticsParameter.h"

namespace Grimwick::Manager {

// The analytics client behind ManagerFirebaseAnalytics: events are written, in the order logged, to a
// JSON Lines file, one object a line:
//   {"time":<seconds since the epoch>,"session":<launch count>,"event":"<name>",
//    "params":[{"name":"<name>","text":"..."|"int":<n>|"double":<x>}, ...]}
// Lines are kept in memory and appended in batches (every kBatch events, and on Flush: the game flushes
// on pause and quit). A sink that cannot be written loses its batch with one warning in the log and the
// game goes on; a line cut short by an earlier crash is closed before new lines are added.
class AnalyticsSink {
 public:
  static constexpr std::size_t kBatch = 32;
  static constexpr const char* kFileName = "analytics.jsonl";

  AnalyticsSink() = delete;

  // Empty: kFileName in the data folder, looked up at each write.
  static void SetPath(std::string path);
  static std::string Path();
  static void SetSession(std::int32_t session);

  static void LogEvent(std::string_view name);
  static void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
  // Appends what is pending; never throws.
  static void Flush();
  static std::size_t Pending();
  // Drops what is pending and forgets the path and session; for tests and restarts.
  static void Reset();
};

}  // namespace Grimwick::Manager
