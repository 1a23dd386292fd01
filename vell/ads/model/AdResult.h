#pragma once

#include <cstdint>

namespace Vell {

// How a request to show a full-screen ad ended.
enum class AdResult : std::int32_t {
  Failed = 0,          // not shown: nothing ready at the lowest layer, or the network failed
  Canceled = 1,        // shown, but a rewarded ad was closed before the reward
  Completed = 2,       // shown to the end (rewarded: reward earned)
  NotInitialized = 3,  // no ad attached to this format yet
  NotConfigured = 4,   // reserved
  Capped = 5,          // a capping interval is running
  NoInternet = 6,      // the connection test failed
  NotLoaded = 7,       // nothing was loaded
};

}  // namespace Vell
