#pragma once

#include "vell/ads/config/INetworkConfig.h"
#include "vell/ads/plugins/AdMob/IAdMob.h"

namespace Vell::Internal {

class AdMobConfig : public INetworkConfig {
 public:
  async::Task<void> Initialize() override;
  AdNetwork Network() const override { return AdNetwork::AdMob; }
  std::shared_ptr<IAd> CreateAd(AdFormat format, const std::string& id) override;

 private:
  IAdMob& Plugin();
  std::shared_ptr<IAdMob> _plugin;
};

}  // namespace Vell::Internal
