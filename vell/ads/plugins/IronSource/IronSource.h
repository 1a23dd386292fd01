/*
 * Declares the IronSource plugin behind the IIronSource interface: callers get banner and
 * full-screen ads as shared interface pointers, while the plugin holds on to the objects behind
 * them. There is a single field for the interstitial and one for the rewarded ad, with no table by
 * ad id. Their shows end in an AdResult carried by a display helper.
 */
#pragma once

#include "vell/ads/model/BridgeHandlers.h"
#include "vell/ads/plugins/IronSource/IIronSource.h"
#include "vell/ads/plugins/IronSource/IronSourceInterstitialAd.h"
#include "vell/ads/plugins/IronSource/IronSourceRewardedAd.h"
#include "vell/ads/plugins/PerUnitAdFactory.h"

namespace Vell {

class IronSource : public IIronSource {
 public:
  IronSource(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger);

  async::Task<bool> Initialize(const std::string& appKey) override;
  std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adId, IronSourceBannerAdSize adSize) override;
  std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& adId) override;
  std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& adId) override;

  static constexpr const char* kNetwork = "iron_source";

 private:
  void RegisterHandlers();
  void ResolvePendingShow(AdResult result);

  std::shared_ptr<IMessageBridge> _bridge;
  std::shared_ptr<ILogger> _logger;
  std::string _network = kNetwork;
  // Built after the bridge, logger and network name because members initialise in declaration
  // order; keep it below them if its constructor arguments read them.
  Internal::PerUnitAdFactory _banners;
  std::shared_ptr<IBannerAd> _bannerAd;
  // Held by its concrete type because OnLoaded, OnFailedToLoad and OnClosed are not reachable
  // through IFullScreenAd.
  std::shared_ptr<Internal::IronSourceInterstitialAd> _interstitialAd;
  std::shared_ptr<IFullScreenAd> _sharedInterstitialAd;
  std::shared_ptr<Internal::IronSourceRewardedAd> _rewardedAd;
  std::shared_ptr<IFullScreenAd> _sharedRewardedAd;
  std::shared_ptr<Internal::IAsyncHelper<AdResult>> _displayer;
  Internal::BridgeHandlers _handlers;
};

}  // namespace Vell
