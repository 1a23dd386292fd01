#pragma once

#include <string>

#include "vell/ads/config/INetworkConfig.h"
#include "vell/ads/plugins/IronSource/IIronSource.h"

namespace Vell::Internal {

class IronSourceConfig : public INetworkConfig {
 public:
  explicit IronSourceConfig(std::string appId) : _appId(std::move(appId)) {}

  async::Task<void> Initialize() override;
  AdNetwork Network() const override { return AdNetwork::IronSource; }
  std::shared_ptr<IAd> CreateAd(AdFormat format, const std::string& id) override;

 private:
  IIronSource& Plugin();
  std::shared_ptr<IIronSource> _plugin;
  std::string _appId;
};

}  // namespace Vell::Internal
