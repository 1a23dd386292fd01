#pragma once

#include <memory>
#include <string>

#include "async/Task.h"
#include "vell/ads/model/IBannerAd.h"
#include "vell/ads/model/IFullScreenAd.h"
#include "vell/ads/plugins/IronSource/IronSourceBannerAdSize.h"
#include "vell/core/IPlugin.h"

namespace Vell {

class IIronSource : public IPlugin {
 public:
  virtual async::Task<bool> Initialize(const std::string& appKey) = 0;
  // The network has one banner, one interstitial and one rewarded ad: later calls return the same
  // object whatever the id.
  virtual std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adId, IronSourceBannerAdSize adSize) = 0;
  virtual std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& adId) = 0;
  virtual std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& adId) = 0;
};

}  // namespace Vell
