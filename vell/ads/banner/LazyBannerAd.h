#pragma once

#include <memory>
#include <optional>

#include "vell/ads/model/IBannerAd.h"
#include "vell/core/ObserverHandle.h"
#include "vell/core/ObserverManager.h"

namespace Vell::Internal {

// What the game holds from the start: remembers visibility and layout until the ads manager attaches
// the real banner, then hands them on.
class LazyBannerAd : public ObserverManager<AdObserver>, public virtual IBannerAd {
 public:
  LazyBannerAd() = default;
  ~LazyBannerAd() override;

  // Relays the new banner's events, applies what was set so far and starts its first load.
  void SetAd(std::shared_ptr<IBannerAd> ad);
  const std::shared_ptr<IBannerAd>& Ad() const { return _ad; }

  bool IsLoaded() override { return _ad && _ad->IsLoaded(); }
  async::Task<bool> Load() override;
  void SetIsVisible(bool visible) override;
  void SetAnchor(Vector2 anchor) override;
  void SetPosition(Vector2 position) override;
  void SetSize(Vector2 size) override;

  bool IsVisible() const { return _visible; }

 private:
  std::shared_ptr<IBannerAd> _ad;
  bool _visible = false;
  Vector2 _anchor;
  Vector2 _position;
  std::optional<Vector2> _size;
  ObserverHandle _handle;
};

}  // namespace Vell::Internal
