#include "vell/ads/banner/GuardedBannerAd.h"

#include "vell/ads/model/AdRelay.h"
#include "vell/ads/model/FlagScope.h"

namespace Vell::Internal {

GuardedBannerAd::GuardedBannerAd(std::shared_ptr<IBannerAd> ad) : _ad(std::move(ad)) {
  AdRelay::Bind(_handle, *_ad, *this);
}

GuardedBannerAd::~GuardedBannerAd() { _handle.Clear(); }

async::Task<bool> GuardedBannerAd::Load() {
  // Held by the running operation: the wrapper may be dropped while a load or show is under way.
  auto self = weak_from_this().lock();
  if (_isLoaded) co_return true;
  if (_loading) {
    // The inner loader hands back the load already under way.
    auto again = co_await _ad->Load();
    co_return again;
  }
  bool loaded = false;
  {
    FlagScope loading(_loading);
    loaded = co_await _ad->Load();
  }
  if (loaded) _isLoaded = true;
  co_return _isLoaded;
}

}  // namespace Vell::Internal
