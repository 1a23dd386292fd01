#pragma once

#include <cstdint>
#include <string>

#include "vell/ads/config/INetworkConfig.h"
#include "vell/ads/plugins/UnityAds/IUnityAds.h"

namespace Vell::Internal {

class UnityAdsConfig : public INetworkConfig {
 public:
  static constexpr std::int32_t kDefaultTimeOut = 30;

  // `timeOut` in seconds: the longest wait for the network's start-up.
  UnityAdsConfig(std::string appId, std::int32_t timeOut) : _appId(std::move(appId)), _timeOut(timeOut) {}

  async::Task<void> Initialize() override;
  AdNetwork Network() const override { return AdNetwork::UnityAds; }
  std::shared_ptr<IAd> CreateAd(AdFormat format, const std::string& id) override;

 private:
  IUnityAds& Plugin();
  std::shared_ptr<IUnityAds> _plugin;
  std::string _appId;
  std::int32_t _timeOut;
};

}  // namespace Vell::Internal
