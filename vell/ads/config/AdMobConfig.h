/*
 * Fits the AdMob plugin to the shared plugin entry, which builds the ads, by supplying its banner
 * sizes, network value and start.
 */
#pragma once

#include "vell/ads/config/PluginNetworkConfig.h"
#include "vell/ads/plugins/AdMob/IAdMob.h"

namespace Vell::Internal {

class AdMobConfig : public PluginNetworkConfig<IAdMob, AdMobBannerAdSize> {
 public:
  // The first size serves Banner, the second Rectangle.
  AdMobConfig() : PluginNetworkConfig({AdMobBannerAdSize::Normal, AdMobBannerAdSize::MediumRectangle}) {}

  async::Task<void> Initialize() override;
  AdNetwork Network() const override { return AdNetwork::AdMob; }
};

}  // namespace Vell::Internal
