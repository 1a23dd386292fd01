#pragma once

#include <memory>
#include <string>

#include "vell/ads/IAdUnitInfo.h"
#include "vell/ads/IAsyncHelper.h"
#include "vell/ads/IFullScreenAd.h"
#include "vell/core/IMessageBridge.h"
#include "vell/core/ObserverManager.h"

namespace Vell::Internal {

// The network's one rewarded ad. The network loads rewarded ads by itself, so Load only asks.
class IronSourceRewardedAd : public ObserverManager<AdObserver>, public virtual IFullScreenAd, public IAdUnitInfo {
 public:
  IronSourceRewardedAd(std::shared_ptr<IAsyncHelper<AdResult>> displayer, std::shared_ptr<IMessageBridge> bridge,
                       std::string network, std::string adId);

  bool IsLoaded() override;
  async::Task<bool> Load() override;
  async::Task<AdResult> Show() override;

  const std::string& UnitNetwork() const override { return _network; }
  const std::string& UnitId() const override { return _adId; }

  void OnLoaded();
  void OnFailedToShow();
  void OnClosed(bool rewarded);
  void OnClicked();

 private:
  std::shared_ptr<IAsyncHelper<AdResult>> _displayer;
  std::shared_ptr<IMessageBridge> _bridge;
  std::string _network;
  std::string _adId;
};

}  // namespace Vell::Internal
