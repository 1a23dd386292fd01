#pragma once

#include <memory>
#include <vector>

#include "vell/ads/config/INetworkConfig.h"

namespace Vell::Internal {

// The "networks" list: started one after the other in file order; the first entry of a network
// builds that network's ads.
class NetworkConfigManager {
 public:
  explicit NetworkConfigManager(std::vector<std::unique_ptr<INetworkConfig>> networks)
      : _networks(std::move(networks)) {}

  async::Task<void> Initialize();
  // A NullAd when no entry names the network.
  std::shared_ptr<IAd> CreateAd(AdNetwork network, AdFormat format, const std::string& id);

  const std::vector<std::unique_ptr<INetworkConfig>>& Networks() const { return _networks; }

 private:
  std::vector<std::unique_ptr<INetworkConfig>> _networks;
};

}  // namespace Vell::Internal
