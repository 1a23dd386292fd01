#include "vell/ads/config/UnityAdsConfig.h"

#include <vector>

#include "async/Delay.h"
#include "async/WhenAny.h"
#include "vell/ads/NullAd.h"
#include "vell/ads/NullBannerAd.h"
#include "vell/ads/NullFullScreenAd.h"
#include "vell/core/PluginManager.h"

namespace Vell::Internal {

namespace {
async::Task<void> Ended(async::Task<bool> task) {
  auto ignored = co_await task;
  (void)ignored;
}
}  // namespace

IUnityAds& UnityAdsConfig::Plugin() {
  if (!_plugin) _plugin = PluginManager::CreatePlugin<IUnityAds>();
  return *_plugin;
}

async::Task<void> UnityAdsConfig::Initialize() {
  // A negative time-out waits for nothing rather than failing the delay.
  double milliseconds = _timeOut > 0 ? static_cast<double>(_timeOut) * 1000.0 : 0.0;
  std::vector<async::Task<void>> race{async::Delay(milliseconds), Ended(Plugin().Initialize(_appId, false))};
  auto first = co_await async::WhenAny(std::move(race));
  (void)first;  // whichever ended first; a failed start still gets its ads
}

std::shared_ptr<IAd> UnityAdsConfig::CreateAd(AdFormat format, const std::string& id) {
  switch (format) {
    case AdFormat::Banner:
      return Plugin().CreateBannerAd(id, UnityBannerAdSize::Normal);
    case AdFormat::Rectangle:
      return std::make_shared<NullBannerAd>();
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
