#pragma once

#include <memory>

#include "vell/ads/model/AdFormat.h"
#include "vell/ads/model/IFullScreenAd.h"
#include "vell/core/ObserverManager.h"
#include "vell/core/Runtime/Services/IAnalyticsManager.h"

namespace Vell::Internal {

// Reports every show request that reaches the stack as a "vell_ad" event. Its own observers hear
// nothing: the game listens to results, not to load events.
class AnalyticsFullScreenAd : public ObserverManager<AdObserver>,
                              public virtual IFullScreenAd,
                              public std::enable_shared_from_this<AnalyticsFullScreenAd> {
 public:
  AnalyticsFullScreenAd(std::shared_ptr<IFullScreenAd> ad, std::shared_ptr<IAnalyticsManager> manager, AdFormat format);

  bool IsLoaded() override { return _ad->IsLoaded(); }
  async::Task<bool> Load() override { return _ad->Load(); }
  async::Task<AdResult> Show() override;

 private:
  std::shared_ptr<IFullScreenAd> _ad;
  std::shared_ptr<IAnalyticsManager> _manager;
  AdFormat _format;
};

}  // namespace Vell::Internal
