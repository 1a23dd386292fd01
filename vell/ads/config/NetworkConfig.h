#pragma once

#include <memory>

#include "vell/ads/config/ConfigNode.h"
#include "vell/ads/config/INetworkConfig.h"

namespace Vell::Internal {

class NetworkConfig {
 public:
  // One object of "networks".
  static std::unique_ptr<INetworkConfig> Parse(const ConfigNode& node);
};

}  // namespace Vell::Internal
