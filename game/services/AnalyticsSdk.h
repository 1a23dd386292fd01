#pragma once

#include <cstdint>

#include "async/Task.h"

namespace Grimwick::Manager {

// The local stand-in for the analytics SDK's dependency check: like the real one it answers on a
// thread of its own, with 0 when the SDK can run. Whether it can is a setting of the process
// (SetAvailable; on by default).
class AnalyticsSdk {
 public:
  static constexpr std::int32_t kAvailable = 0;
  static constexpr std::int32_t kUnavailable = 2;

  async::Task<std::int32_t> CheckAndFixDependenciesAsync();

  static void SetAvailable(bool available);
};

}  // namespace Grimwick::Manager
