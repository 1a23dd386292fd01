#pragma once

#include <memory>
#include <vector>

#include "vell/ads/model/IFullScreenAd.h"
#include "vell/ads/model/IMultiAd.h"
#include "vell/core/ObserverHandle.h"
#include "vell/core/ObserverManager.h"

namespace Vell::Internal {

// A waterfall: the first unit, in priority order, that does not fail is shown; units left unloaded
// start loading again.
class MultiFullScreenAd : public ObserverManager<AdObserver>,
                          public virtual IFullScreenAd,
                          public IMultiAd<IFullScreenAd>,
                          public std::enable_shared_from_this<MultiFullScreenAd> {
 public:
  MultiFullScreenAd() = default;
  ~MultiFullScreenAd() override;

  void AddItem(std::shared_ptr<IFullScreenAd> item) override;
  bool IsLoaded() override;
  async::Task<bool> Load() override;
  async::Task<AdResult> Show() override;

  const std::vector<std::shared_ptr<IFullScreenAd>>& Items() const { return _items; }

 private:
  std::vector<std::shared_ptr<IFullScreenAd>> _items;
  ObserverHandle _handle;
};

}  // namespace Vell::Internal
