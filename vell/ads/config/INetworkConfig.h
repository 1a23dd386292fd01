#pragma once

#include <memory>
#include <string>

#include "async/Task.h"
#include "vell/ads/AdFormat.h"
#include "vell/ads/AdNetwork.h"
#include "vell/ads/IAd.h"

namespace Vell::Internal {

// One network entry of the configuration: starts its plugin and builds that network's ads.
class INetworkConfig {
 public:
  virtual ~INetworkConfig() = default;
  virtual async::Task<void> Initialize() = 0;
  virtual AdNetwork Network() const = 0;
  // Null when the plugin refuses the unit.
  virtual std::shared_ptr<IAd> CreateAd(AdFormat format, const std::string& id) = 0;
};

}  // namespace Vell::Internal
