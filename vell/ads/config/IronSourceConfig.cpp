#include "vell/ads/config/IronSourceConfig.h"

#include "vell/ads/NullAd.h"
#include "vell/ads/NullFullScreenAd.h"
#include "vell/core/PluginManager.h"

namespace Vell::Internal {

IIronSource& IronSourceConfig::Plugin() {
  if (!_plugin) _plugin = PluginManager::CreatePlugin<IIronSource>();
  return *_plugin;
}

async::Task<void> IronSourceConfig::Initialize() {
  auto started = co_await Plugin().Initialize(_appId);
  (void)started;
}

std::shared_ptr<IAd> IronSourceConfig::CreateAd(AdFormat format, const std::string& id) {
  switch (format) {
    case AdFormat::Banner:
      return Plugin().CreateBannerAd(id, IronSourceBannerAdSize::Banner);
    case AdFormat::Rectangle:
      return Plugin().CreateBannerAd(id, IronSourceBannerAdSize::Rectangle);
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
