#pragma once

#include <memory>

#include "vell/ads/ICapper.h"
#include "vell/ads/IFullScreenAd.h"
#include "vell/core/ObserverHandle.h"
#include "vell/core/ObserverManager.h"

namespace Vell::Internal {

// What the game holds from the start: answers NotInitialized until the ads manager attaches the real
// stack, and keeps to the display capper that every full-screen format shares (one show at a time, a
// short pause after each).
class LazyFullScreenAd : public ObserverManager<AdObserver>,
                         public virtual IFullScreenAd,
                         public std::enable_shared_from_this<LazyFullScreenAd> {
 public:
  explicit LazyFullScreenAd(std::shared_ptr<ICapper> displayCapper);
  ~LazyFullScreenAd() override;

  // Relays the new ad's events and starts its first load. Null detaches.
  void SetAd(std::shared_ptr<IFullScreenAd> ad);
  const std::shared_ptr<IFullScreenAd>& Ad() const { return _ad; }

  bool IsLoaded() override { return _ad && _ad->IsLoaded(); }
  async::Task<bool> Load() override;
  async::Task<AdResult> Show() override;

 private:
  std::shared_ptr<IFullScreenAd> _ad;
  std::shared_ptr<ICapper> _displayCapper;
  ObserverHandle _handle;
};

}  // namespace Vell::Internal
