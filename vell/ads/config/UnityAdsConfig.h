#pragma once

#include <cstdint>
#include <string>

#include "vell/ads/config/PluginNetworkConfig.h"
#include "vell/ads/plugins/UnityAds/IUnityAds.h"

namespace Vell::Internal {

// The network has no rectangle banner.
class UnityAdsConfig : public PluginNetworkConfig<IUnityAds, UnityBannerAdSize> {
 public:
  static constexpr std::int32_t kDefaultTimeOut = 30;

  // `timeOut` in seconds: the longest wait for the network's start-up.
  UnityAdsConfig(std::string appId, std::int32_t timeOut)
      : PluginNetworkConfig({UnityBannerAdSize::Normal, std::nullopt}), _appId(std::move(appId)), _timeOut(timeOut) {}

  async::Task<void> Initialize() override;
  AdNetwork Network() const override { return AdNetwork::UnityAds; }

 private:
  std::string _appId;
  std::int32_t _timeOut;
};

}  // namespace Vell::Internal
