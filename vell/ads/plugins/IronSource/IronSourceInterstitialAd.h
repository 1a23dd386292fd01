#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vell/ads/model/AsyncHelper.h"
#include "vell/ads/plugins/IronSource/IronSourceFullScreenAd.h"

namespace Vell::Internal {

// The network's one interstitial; its events arrive through the plugin's fixed tags.
class IronSourceInterstitialAd : public IronSourceFullScreenAd {
 public:
  IronSourceInterstitialAd(std::shared_ptr<IAsyncHelper<AdResult>> displayer, std::shared_ptr<IMessageBridge> bridge,
                           std::string network, std::string adId);

  async::Task<bool> Load() override;

  void OnLoaded();
  void OnFailedToLoad(std::int32_t code, const std::string& message);
  void OnClosed();

 private:
  AsyncHelper<bool> _loader;
};

}  // namespace Vell::Internal
