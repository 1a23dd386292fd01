/*
 * Fits the IronSource plugin to the shared plugin entry, which builds the ads, and keeps the app
 * id until the start needs it.
 */
#pragma once

#include <string>

#include "vell/ads/config/PluginNetworkConfig.h"
#include "vell/ads/plugins/IronSource/IIronSource.h"

namespace Vell::Internal {

class IronSourceConfig : public PluginNetworkConfig<IIronSource, IronSourceBannerAdSize> {
 public:
  // Both sizes are set, so neither banner format falls back to an empty banner.
  explicit IronSourceConfig(std::string appId)
      : PluginNetworkConfig({IronSourceBannerAdSize::Banner, IronSourceBannerAdSize::Rectangle}),
        _appId(std::move(appId)) {}

  async::Task<void> Initialize() override;
  AdNetwork Network() const override { return AdNetwork::IronSource; }

 private:
  std::string _appId;
};

}  // namespace Vell::Internal
