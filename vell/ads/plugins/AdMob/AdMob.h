#pragma once

#include "vell/ads/plugins/AdMob/IAdMob.h"
#include "vell/ads/plugins/PerUnitAdFactory.h"

namespace Vell {

// The AdMob network in the native host: its start-up and its ad units, one object per ad id.
class AdMob : public IAdMob {
 public:
  AdMob(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger);

  async::Task<bool> Initialize() override;
  std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adId, AdMobBannerAdSize adSize) override;
  std::shared_ptr<IFullScreenAd> CreateAppOpenAd(const std::string& adId) override;
  std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& adId) override;
  std::shared_ptr<IFullScreenAd> CreateRewardedInterstitialAd(const std::string& adId) override;
  std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& adId) override;

  static constexpr const char* kNetwork = "ad_mob";

 private:
  Internal::PerUnitAdFactory _factory;
};

}  // namespace Vell
