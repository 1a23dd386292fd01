#pragma once

#include <memory>
#include <string>

#include "vell/ads/AsyncHelper.h"
#include "vell/ads/IAdUnitInfo.h"
#include "vell/ads/IFullScreenAd.h"
#include "vell/core/IMessageBridge.h"
#include "vell/core/ObserverManager.h"

namespace Vell::Internal {

// The network's one interstitial; its events arrive through the plugin's fixed tags.
class IronSourceInterstitialAd : public ObserverManager<AdObserver>, public virtual IFullScreenAd, public IAdUnitInfo {
 public:
  IronSourceInterstitialAd(std::shared_ptr<IAsyncHelper<AdResult>> displayer, std::shared_ptr<IMessageBridge> bridge,
                           std::string network, std::string adId);

  bool IsLoaded() override;
  async::Task<bool> Load() override;
  async::Task<AdResult> Show() override;

  const std::string& UnitNetwork() const override { return _network; }
  const std::string& UnitId() const override { return _adId; }

  void OnLoaded();
  void OnFailedToLoad(std::int32_t code, const std::string& message);
  void OnFailedToShow();
  void OnClosed();
  void OnClicked();

 private:
  std::shared_ptr<IAsyncHelper<AdResult>> _displayer;
  std::shared_ptr<IMessageBridge> _bridge;
  std::string _network;
  std::string _adId;
  AsyncHelper<bool> _loader;
};

}  // namespace Vell::Internal
