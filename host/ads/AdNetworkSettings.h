#pragma once

#include <map>
#include <string>

#include "host/ads/AdUnitSettings.h"

namespace host {

// One simulated ad network: its start-up and the settings of its units ("defaults" for every unit the
// file does not name).
struct AdNetworkSettings {
  bool offline = false;  // the network cannot be reached: start-up and every load fail
  bool initializeResult = true;
  double initializeLatencyMs = 100;
  AdUnitSettings defaults;
  std::map<std::string, AdUnitSettings> units;

  const AdUnitSettings& Unit(const std::string& adId) const {
    auto it = units.find(adId);
    return it == units.end() ? defaults : it->second;
  }
};

}  // namespace host
