#pragma once

#include <memory>
#include <string>

#include "vell/ads/fullscreen/ShowSession.h"
#include "vell/ads/model/IAdUnitInfo.h"
#include "vell/ads/model/IAsyncHelper.h"
#include "vell/ads/model/IFullScreenAd.h"
#include "vell/core/IMessageBridge.h"
#include "vell/core/ObserverManager.h"

namespace Vell::Internal {

// One of the network's full-screen ads. The host knows each kind by its tags alone, so the id only
// goes with the show; the show shares the library's one display slot.
class IronSourceFullScreenAd : public ObserverManager<AdObserver>, public virtual IFullScreenAd, public IAdUnitInfo {
 public:
  bool IsLoaded() override;
  async::Task<AdResult> Show() override;

  const std::string& UnitNetwork() const override { return _network; }
  const std::string& UnitId() const override { return _adId; }

  void OnFailedToShow();
  void OnClicked();

 protected:
  IronSourceFullScreenAd(std::shared_ptr<IAsyncHelper<AdResult>> displayer, std::shared_ptr<IMessageBridge> bridge,
                         std::string network, std::string adId, const char* hasTag, const char* showTag);

  // Ends this unit's show on screen, if any: the host may report a close or failure twice, late or unasked.
  void ResolveShow(AdResult result, const char* event);
  IMessageBridge& Bridge() { return *_bridge; }
  const std::string& Network() const { return _network; }

 private:
  std::shared_ptr<IAsyncHelper<AdResult>> _displayer;
  std::shared_ptr<IMessageBridge> _bridge;
  std::string _network;
  std::string _adId;
  const char* _hasTag;
  const char* _showTag;
  ShowSession _show{_displayer, *this};
};

}  // namespace Vell::Internal
