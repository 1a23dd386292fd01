#include "vell/ads/config/AdMobConfig.h"

#include "vell/ads/NullAd.h"
#include "vell/ads/NullBannerAd.h"
#include "vell/ads/NullFullScreenAd.h"
#include "vell/core/PluginManager.h"

namespace Vell::Internal {

IAdMob& AdMobConfig::Plugin() {
  if (!_plugin) _plugin = PluginManager::CreatePlugin<IAdMob>();
  return *_plugin;
}

async::Task<void> AdMobConfig::Initialize() {
  auto started = co_await Plugin().Initialize();
  (void)started;  // a network that failed to start still gets its ads; they fail to load
}

std::shared_ptr<IAd> AdMobConfig::CreateAd(AdFormat format, const std::string& id) {
  switch (format) {
    case AdFormat::Banner:
      return Plugin().CreateBannerAd(id, AdMobBannerAdSize::Normal);
    case AdFormat::Rectangle:
      return Plugin().CreateBannerAd(id, AdMobBannerAdSize::MediumRectangle);
    case AdFormat::AppOpen:
      return Plugin().CreateAppOpenAd(id);
    case AdFormat::Interstitial:
      return Plugin().CreateInterstitialAd(id);
    case AdFormat::RewardedInterstitial:
      return Plugin().CreateRewardedInterstitialAd(id);
    case AdFormat::Rewarded:
      return Plugin().CreateRewardedAd(id);
    default:
      return std::make_shared<NullAd>();
  }
}

}  // namespace Vell::Internal
