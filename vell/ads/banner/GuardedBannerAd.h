/*
 * Puts a load-once gate in front of another banner: Load goes to the inner one until a load
 * succeeds and from then on answers true by itself.
 */
#pragma once

#include <memory>

#include "vell/ads/model/IBannerAd.h"
#include "vell/core/ObserverHandle.h"
#include "vell/core/ObserverManager.h"

namespace Vell::Internal {

// A banner unit loads once: after that the host refreshes it, so the loaded flag never goes back.
class GuardedBannerAd : public ObserverManager<AdObserver>,
                        public virtual IBannerAd,
                        public std::enable_shared_from_this<GuardedBannerAd> {
 public:
  // The ad must not be null: the constructor dereferences it to relay its events.
  explicit GuardedBannerAd(std::shared_ptr<IBannerAd> ad);
  ~GuardedBannerAd() override;

  bool IsLoaded() override { return _isLoaded; }
  async::Task<bool> Load() override;
  void SetIsVisible(bool visible) override { _ad->SetIsVisible(visible); }
  void SetAnchor(Vector2 anchor) override { _ad->SetAnchor(anchor); }
  void SetPosition(Vector2 position) override { _ad->SetPosition(position); }
  void SetSize(Vector2 size) override { _ad->SetSize(size); }

  const std::shared_ptr<IBannerAd>& Inner() const { return _ad; }

 private:
  std::shared_ptr<IBannerAd> _ad;
  // Set while the first caller awaits the inner load; calls made meanwhile return the inner result
  // and leave _isLoaded to that caller.
  bool _loading = false;
  bool _isLoaded = false;
  ObserverHandle _handle;
};

}  // namespace Vell::Internal
