#pragma once

#include "vell/ads/config/INetworkConfig.h"

namespace Vell::Internal {

// A network entry the library does not know: starts at once and builds only null ads.
class NullNetworkConfig : public INetworkConfig {
 public:
  async::Task<void> Initialize() override { return async::CompletedTask(); }
  AdNetwork Network() const override { return AdNetwork::Null; }
  std::shared_ptr<IAd> CreateAd(AdFormat format, const std::string& id) override;
};

}  // namespace Vell::Internal
