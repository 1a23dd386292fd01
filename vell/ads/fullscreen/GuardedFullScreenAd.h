#pragma once

#include <memory>

#include "vell/ads/model/IFullScreenAd.h"
#include "vell/core/ObserverHandle.h"
#include "vell/core/ObserverManager.h"

namespace Vell::Internal {

// One operation at a time on an ad unit, and a loaded flag of its own that a show consumes: every show
// needs a new load.
class GuardedFullScreenAd : public ObserverManager<AdObserver>,
                            public virtual IFullScreenAd,
                            public std::enable_shared_from_this<GuardedFullScreenAd> {
 public:
  explicit GuardedFullScreenAd(std::shared_ptr<IFullScreenAd> ad);
  ~GuardedFullScreenAd() override;

  bool IsLoaded() override { return _isLoaded; }
  async::Task<bool> Load() override;
  async::Task<AdResult> Show() override;

  const std::shared_ptr<IFullScreenAd>& Inner() const { return _ad; }
  bool IsLoading() const { return _loading; }
  bool IsDisplaying() const { return _displaying; }

 private:
  std::shared_ptr<IFullScreenAd> _ad;
  bool _loading = false;
  bool _displaying = false;
  bool _isLoaded = false;
  ObserverHandle _handle;
};

}  // namespace Vell::Internal
