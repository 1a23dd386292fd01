#pragma once

#include <memory>

#include "vell/ads/model/Capper.h"
#include "vell/ads/model/IFullScreenAd.h"
#include "vell/core/ObserverHandle.h"
#include "vell/core/ObserverManager.h"

namespace Vell::Internal {

// The format's own rules: its capping interval after a completed show, the connection test before a
// show (with a short grace for a load it starts when nothing is loaded), and the reload after a show.
class GenericAd : public ObserverManager<AdObserver>,
                  public virtual IFullScreenAd,
                  public std::enable_shared_from_this<GenericAd> {
 public:
  static constexpr const char* kConnectionTestHost = "www.google.com";
  static constexpr float kConnectionTimeOut = 0.2f;
  static constexpr double kLoadGraceMs = 100;

  // `interval` in seconds.
  GenericAd(std::shared_ptr<IFullScreenAd> ad, float interval);
  ~GenericAd() override;

  bool IsLoaded() override { return _ad->IsLoaded(); }
  async::Task<bool> Load() override { return _ad->Load(); }
  async::Task<AdResult> Show() override;

  const ICapper& FormatCapper() const { return _capper; }
  const std::shared_ptr<IFullScreenAd>& Inner() const { return _ad; }

 private:
  std::shared_ptr<IFullScreenAd> _ad;
  Capper _capper;
  ObserverHandle _handle;
};

}  // namespace Vell::Internal
