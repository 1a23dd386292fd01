#pragma once

#include <memory>
#include <string>

#include "vell/ads/fullscreen/ShowSession.h"
#include "vell/ads/model/IAdUnitInfo.h"
#include "vell/ads/model/IAsyncHelper.h"
#include "vell/ads/model/IFullScreenAd.h"
#include "vell/core/IMessageBridge.h"
#include "vell/core/ObserverManager.h"

namespace Vell {
class UnityAds;
}

namespace Vell::Internal {

// A Unity Ads placement shown full-screen. Load only starts the host loading and answers with what is
// ready now: readiness is learnt later, through OnLoaded and the next Load.
class UnityFullScreenAd : public ObserverManager<AdObserver>, public virtual IFullScreenAd, public IAdUnitInfo {
 public:
  UnityFullScreenAd(std::shared_ptr<IAsyncHelper<AdResult>> displayer, UnityAds& plugin,
                    std::shared_ptr<IMessageBridge> bridge, std::string adId);

  bool IsLoaded() override;
  async::Task<bool> Load() override;
  async::Task<AdResult> Show() override;

  const std::string& UnitNetwork() const override { return _network; }
  const std::string& UnitId() const override { return _adId; }

  void OnLoaded();
  void OnFailedToShow();
  virtual void OnClosed(bool rewarded) = 0;

 protected:
  // Ends this placement's show on screen, if any: a late or doubled event of another one is dropped.
  void ResolveShow(AdResult result, const char* event);

 private:
  std::shared_ptr<IAsyncHelper<AdResult>> _displayer;
  UnityAds* _plugin;
  std::shared_ptr<IMessageBridge> _bridge;
  std::string _adId;
  std::string _network = "unity_ads";
  ShowSession _show{_displayer, *this};
};

// Any close completes it.
class UnityInterstitialAd : public UnityFullScreenAd {
 public:
  using UnityFullScreenAd::UnityFullScreenAd;
  void OnClosed(bool) override { ResolveShow(AdResult::Completed, "OnClosed"); }
};

}  // namespace Vell::Internal
