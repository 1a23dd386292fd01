/*
 * Fits the Facebook plugin to the shared plugin entry, which builds the ads, by supplying its
 * banner sizes, network value and start.
 */
#pragma once

#include "vell/ads/config/PluginNetworkConfig.h"
#include "vell/ads/plugins/FacebookAds/IFacebookAds.h"

namespace Vell::Internal {

class FacebookAdsConfig : public PluginNetworkConfig<IFacebookAds, FacebookBannerAdSize> {
 public:
  // The order follows BannerSizes: Banner first, then Rectangle.
  FacebookAdsConfig()
      : PluginNetworkConfig({FacebookBannerAdSize::BannerHeight50, FacebookBannerAdSize::RectangleHeight250}) {}

  async::Task<void> Initialize() override;
  AdNetwork Network() const override { return AdNetwork::FacebookAds; }
};

}  // namespace Vell::Internal
