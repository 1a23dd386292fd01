#pragma once

#include "vell/ads/config/INetworkConfig.h"
#include "vell/ads/plugins/FacebookAds/IFacebookAds.h"

namespace Vell::Internal {

class FacebookAdsConfig : public INetworkConfig {
 public:
  async::Task<void> Initialize() override;
  AdNetwork Network() const override { return AdNetwork::FacebookAds; }
  std::shared_ptr<IAd> CreateAd(AdFormat format, const std::string& id) override;

 private:
  IFacebookAds& Plugin();
  std::shared_ptr<IFacebookAds> _plugin;
};

}  // namespace Vell::Internal
