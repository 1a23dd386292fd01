#pragma once

#include <cstdint>

namespace host {

// How one simulated ad unit behaves. Probabilities are 0 to 1; times are milliseconds of the run's
// clock (virtual when headless). The defaults fill every request.
struct AdUnitSettings {
  double fillRate = 1;             // share of loads that fill
  double loadLatencyMs = 300;      // from the load request to its answer
  std::int32_t loadErrorCode = 3;  // the error code of a load that does not fill
  double showFailureRate = 0;      // share of shows that fail to start
  bool watched = true;             // headless: a rewarded ad is watched to the end
  double closeAfterMs = 1000;      // headless: how long an ad stays on screen before it closes
  double rewardAfterMs = 5000;     // in the window: how long a rewarded ad must be watched
  double duplicateEventRate = 0;   // share of events sent twice
  double dropEventRate = 0;        // share of events never sent
};

}  // namespace host
