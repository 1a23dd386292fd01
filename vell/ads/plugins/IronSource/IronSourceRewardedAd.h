#pragma once

#include <memory>
#include <string>

#include "vell/ads/plugins/IronSource/IronSourceFullScreenAd.h"

namespace Vell::Internal {

// The network's one rewarded ad. The network loads rewarded ads by itself, so Load only asks.
class IronSourceRewardedAd : public IronSourceFullScreenAd {
 public:
  IronSourceRewardedAd(std::shared_ptr<IAsyncHelper<AdResult>> displayer, std::shared_ptr<IMessageBridge> bridge,
                       std::string network, std::string adId);

  async::Task<bool> Load() override;

  void OnLoaded();
  void OnClosed(bool rewarded);
};

}  // namespace Vell::Internal
