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
// Lines are kept in memory and handed in batches to the background writer (every kBatch events, and on
// Flush: the game flushes on pause and quit), which makes the sink's folder when missing and appends them
// off the frame. A batch that cannot be written stays queued and is tried again, the error logged; beyond
// kMaxQueued waiting events the oldest go, counted in a warning. A line cut short by an earlier crash is
// closed before new lines are added.
class AnalyticsSink {
 public:
  static constexpr std::size_t kBatch = 32;
  static constexpr std::size_t kMaxQueued = 10000;
  static constexpr const char* kFileName = "analytics.jsonl";

  AnalyticsSink() = delete;

  // Empty: kFileName in the data folder, looked up at each write.
  static void SetPath(std::string path);
  static std::string Path();
  static void SetSession(std::int32_t session);

  static void LogEvent(std::string_view name);
  static void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
  // Hands over what is pending and waits until the sink holds it; false when it could not be written (it
  // stays queued). Never throws.
  static bool Flush();
  static std::size_t Pending();
  // While one lives, events are dropped: play that is no player's (a level tried out in an editor) must
  // not count in the numbers. What was logged before is kept and written as usual.
  class Held {
   public:
    Held();
    ~Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
  };

  // Drops what is pending and forgets the path and session; for tests and restarts.
  static void Reset();
};

}  // namespace Grimwick::Manager
