#pragma once

#include <memory>
#include <optional>
#include <string>

#include "vell/ads/config/INetworkConfig.h"
#include "vell/ads/null/NullAd.h"
#include "vell/ads/null/NullBannerAd.h"
#include "vell/ads/null/NullFullScreenAd.h"
#include "vell/core/PluginManager.h"

namespace Vell::Internal {

// A network entry whose ads all come from one plugin. The networks differ in their banner sizes and in
// which full-screen formats their plugin offers; a format it does not offer gets an ad that shows
// nothing, without the plugin being made for it.
template <class TPlugin, class TSize>
class PluginNetworkConfig : public INetworkConfig {
 public:
  // The size the plugin is asked for per banner format; none: that format gets an empty banner.
  struct BannerSizes {
    std::optional<TSize> banner;
    std::optional<TSize> rectangle;
  };

  std::shared_ptr<IAd> CreateAd(AdFormat format, const std::string& id) final {
    switch (format) {
      case AdFormat::Banner:
        return CreateBannerAd(_sizes.banner, id);
      case AdFormat::Rectangle:
        return CreateBannerAd(_sizes.rectangle, id);
      case AdFormat::AppOpen:
        if constexpr (requires(TPlugin & plugin) { plugin.CreateAppOpenAd(id); }) {
          return Plugin().CreateAppOpenAd(id);
        } else {
          return std::make_shared<NullFullScreenAd>();
        }
      case AdFormat::Interstitial:
        return Plugin().CreateInterstitialAd(id);
      case AdFormat::RewardedInterstitial:
        if constexpr (requires(TPlugin & plugin) { plugin.CreateRewardedInterstitialAd(id); }) {
          return Plugin().CreateRewardedInterstitialAd(id);
        } else {
          return std::make_shared<NullFullScreenAd>();
        }
      case AdFormat::Rewarded:
        return Plugin().CreateRewardedAd(id);
      default:
        return std::make_shared<NullAd>();
    }
  }

 protected:
  explicit PluginNetworkConfig(BannerSizes sizes) : _sizes(sizes) {}

  // Made on first use and kept for the life of the entry.
  TPlugin& Plugin() {
    if (!_plugin) _plugin = PluginManager::CreatePlugin<TPlugin>();
    return *_plugin;
  }

 private:
  std::shared_ptr<IAd> CreateBannerAd(const std::optional<TSize>& size, const std::string& id) {
    if (!size) return std::make_shared<NullBannerAd>();
    return Plugin().CreateBannerAd(id, *size);
  }

  BannerSizes _sizes;
  std::shared_ptr<TPlugin> _plugin;
};

}  // namespace Vell::Internal
