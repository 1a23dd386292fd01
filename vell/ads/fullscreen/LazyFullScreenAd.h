#pragma once

#include <memory>

#include "vell/ads/model/ICapper.h"
#include "vell/ads/model/IFullScreenAd.h"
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

  // For the mediation debugger: how the last request of the format ended (false before any), and, for a
  // request refused before reaching a network, why ("not initialised", "capped", "interval",
  // "no internet", "not loaded"; empty when the last one was not refused).
  bool HasResult() const { return _hasResult; }
  AdResult LastResult() const { return _lastResult; }
  const char* LastRefusal() const { return _lastRefusal; }

 private:
  void Note(AdResult result, const char* refusal);

  bool _hasResult = false;
  AdResult _lastResult = AdResult::Failed;
  const char* _lastRefusal = "";
  std::shared_ptr<IFullScreenAd> _ad;
  std::shared_ptr<ICapper> _displayCapper;
  ObserverHandle _handle;
};

}  // namespace Vell::Internal
