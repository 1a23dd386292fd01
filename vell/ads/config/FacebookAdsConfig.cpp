#include "vell/ads/config/FacebookAdsConfig.h"

#include "vell/ads/NullAd.h"
#include "vell/ads/NullFullScreenAd.h"
#include "vell/core/PluginManager.h"

namespace Vell::Internal {

IFacebookAds& FacebookAdsConfig::Plugin() {
  if (!_plugin) _plugin = PluginManager::CreatePlugin<IFacebookAds>();
  return *_plugin;
}

async::Task<void> FacebookAdsConfig::Initialize() {
  auto started = co_await Plugin().Initialize();
  (void)started;
}

std::shared_ptr<IAd> FacebookAdsConfig::CreateAd(AdFormat format, const std::string& id) {
  switch (format) {
    case AdFormat::Banner:
      return Plugin().CreateBannerAd(id, FacebookBannerAdSize::BannerHeight50);
    case AdFormat::Rectangle:
      return Plugin().CreateBannerAd(id, FacebookBannerAdSize::RectangleHeight250);
    case AdFormat::Interstitial:
      return Plugin().CreateInterstitialAd(id);
    case AdFormat::Rewarded:
      return Plugin().CreateRewardedAd(id);
    case AdFormat::AppOpen:
    case AdFormat::RewardedInterstitial:
      return std::make_shared<NullFullScreenAd>();
    default:
      return std::make_shared<NullAd>();
  }
}

}  // namespace Vell::Internal
