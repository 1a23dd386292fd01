/*
 * Declares the Unity Ads plugin, which is both the factory for its ads and the receiver of their
 * host events. Its ads call back into ShowRewardedAd to start a show, and OnFailedToShow or
 * OnClosed later brings the outcome back to them by ad id.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "vell/ads/model/BridgeHandlers.h"
#include "vell/ads/plugins/PerUnitAdFactory.h"
#include "vell/ads/plugins/UnityAds/IUnityAds.h"
#include "vell/ads/plugins/UnityAds/UnityFullScreenAd.h"

namespace Vell {

class UnityAds : public IUnityAds {
 public:
  UnityAds(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger);

  async::Task<bool> Initialize(const std::string& gameId, bool testModeEnabled) override;
  std::shared_ptr<IBannerAd> CreateBannerAd(const std::string& adId, UnityBannerAdSize adSize) override;
  std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& adId) override;
  std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& adId) override;

  // Both kinds show through the same call.
  void ShowRewardedAd(const std::string& adId);
  void OnFailedToShow(const std::string& adId, const std::string& message);
  void OnClosed(const std::string& adId, bool rewarded);

  static constexpr const char* kNetwork = "unity_ads";

 private:
  template <class Ad>
  std::shared_ptr<IFullScreenAd> CreateFullScreenAd(const std::string& adId);
  void ResolvePendingShow(AdResult result);

  std::shared_ptr<IMessageBridge> _bridge;
  std::shared_ptr<ILogger> _logger;
  std::string _network = kNetwork;
  // True from ShowRewardedAd until the next failure or close event.
  bool _displaying = false;
  Internal::PerUnitAdFactory _ads;
  // By ad id: first is the wrapped unit handed to callers, second the inner ad it wraps, kept
  // because the event methods are on that type.
  std::map<std::string, std::pair<std::shared_ptr<IFullScreenAd>, std::shared_ptr<Internal::UnityFullScreenAd>>>
      _fullScreenAds;
  std::shared_ptr<Internal::IAsyncHelper<AdResult>> _displayer;
  // Declared last and so destroyed first, while the map and flag its callbacks use still exist.
  Internal::BridgeHandlers _handlers;
};

}  // namespace Vell
