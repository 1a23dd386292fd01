#pragma once

#include "vell/ads/plugins/FacebookAds/IFacebookAds.h"
#include "vell/ads/plugins/PerUnitAdFactory.h"

namespace Vell {

// Facebook Audience Network: AdMob's outline with its own names, banners, interstitials and rewarded ads.
class FacebookAds : public IFacebookAds {
 public:
  FacebookAds(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger);

  async::Task<bool> Initialize() override;
  std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adId, FacebookBannerAdSize adSize) override;
  std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& adId) override;
  std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& adId) override;

  static constexpr const char* kNetwork = "facebook_ads";

 private:
  Internal::PerUnitAdFactory _factory;
};

}  // namespace Vell
