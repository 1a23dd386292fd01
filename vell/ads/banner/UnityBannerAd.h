#pragma once

#include <cstdint>
#include <memory>

#include "vell/ads/model/IBannerAd.h"
#include "vell/core/ObserverHandle.h"
#include "vell/core/ObserverManager.h"

namespace Vell::Internal {

// Turns the engine's screen convention (origin bottom-left, y up) into the host's (y down).
class UnityBannerAd : public ObserverManager<AdObserver>, public virtual IBannerAd {
 public:
  // Reads the view height once, from the platform.
  explicit UnityBannerAd(std::shared_ptr<IBannerAd> ad);
  ~UnityBannerAd() override;

  bool IsLoaded() override { return _ad->IsLoaded(); }
  async::Task<bool> Load() override { return _ad->Load(); }
  void SetIsVisible(bool visible) override { _ad->SetIsVisible(visible); }
  void SetAnchor(Vector2 anchor) override { _ad->SetAnchor({anchor.x, 1 - anchor.y}); }
  void SetPosition(Vector2 position) override {
    _ad->SetPosition({position.x, static_cast<float>(_screenHeight) - position.y});
  }
  void SetSize(Vector2 size) override { _ad->SetSize(size); }

  const std::shared_ptr<IBannerAd>& Inner() const { return _ad; }

 private:
  std::shared_ptr<IBannerAd> _ad;
  ObserverHandle _handle;
  std::int32_t _screenHeight;
};

}  // namespace Vell::Internal
