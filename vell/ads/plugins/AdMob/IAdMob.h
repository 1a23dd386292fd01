#pragma once

#include <memory>
#include <string>

#include "async/Task.h"
#include "vell/ads/model/IBannerAd.h"
#include "vell/ads/model/IFullScreenAd.h"
#include "vell/ads/plugins/AdMob/AdMobBannerAdSize.h"
#include "vell/core/IPlugin.h"

namespace Vell {

class IAdMob : public IPlugin {
 public:
  virtual async::Task<bool> Initialize() = 0;
  // Each returns none when the host refuses the unit or the id already names another kind.
  virtual std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adId, AdMobBannerAdSize adSize) = 0;
  virtual std::shared_ptr<IFullScreenAd> CreateAppOpenAd(const std::string& adId) = 0;
  virtual std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& adId) = 0;
  virtual std::shared_ptr<IFullScreenAd> CreateRewardedInterstitialAd(const std::string& adId) = 0;
  virtual std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& adId) = 0;
};

}  // namespace Vell
