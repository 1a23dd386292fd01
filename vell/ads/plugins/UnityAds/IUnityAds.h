/*
 * Sets out what callers can ask of the Unity Ads plugin: an asynchronous start that yields a bool,
 * and banner, interstitial and rewarded units requested by ad id and returned through the common
 * ad interfaces.
 */
#pragma once

#include <memory>
#include <string>

#include "async/Task.h"
#include "vell/ads/model/IBannerAd.h"
#include "vell/ads/model/IFullScreenAd.h"
#include "vell/ads/plugins/UnityAds/UnityBannerAdSize.h"
#include "vell/core/IPlugin.h"

namespace Vell {

class IUnityAds : public IPlugin {
 public:
  virtual async::Task<bool> Initialize(const std::string& gameId, bool testModeEnabled) = 0;
  virtual std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adId, UnityBannerAdSize adSize) = 0;
  virtual std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& adId) = 0;
  virtual std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& adId) = 0;
};

}  // namespace Vell
