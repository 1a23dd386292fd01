#pragma once

#include <memory>

#include "vell/ads/model/AdFormat.h"
#include "vell/ads/model/IAd.h"

namespace Vell::Internal {

class NetworkConfigManager;

// One entry of "ads": a format and the stack it builds.
class IAdConfig {
 public:
  virtual ~IAdConfig() = default;
  virtual AdFormat Format() const = 0;
  virtual std::shared_ptr<IAd> CreateAd(NetworkConfigManager& manager) = 0;
};

}  // namespace Vell::Internal
