#include "vell/ads/fullscreen/GuardedFullScreenAd.h"

#include "vell/ads/model/AdRelay.h"
#include "vell/ads/model/FlagScope.h"

namespace Vell::Internal {

GuardedFullScreenAd::GuardedFullScreenAd(std::shared_ptr<IFullScreenAd> ad) : _ad(std::move(ad)) {
  AdRelay::Bind(_handle, *_ad, *this);
}

GuardedFullScreenAd::~GuardedFullScreenAd() { _handle.Clear(); }

async::Task<bool> GuardedFullScreenAd::Load() {
  // Held by the running operation: the wrapper may be dropped while a load or show is under way.
  auto self = weak_from_this().lock();
  if (_isLoaded) co_return true;
  if (_displaying || _loading) co_return false;
  bool loaded = false;
  {
    FlagScope loading(_loading);
    loaded = co_await _ad->Load();
  }
  _isLoaded = loaded;
  co_return _isLoaded;
}

async::Task<AdResult> GuardedFullScreenAd::Show() {
  // Held by the running operation: the wrapper may be dropped while a load or show is under way.
  auto self = weak_from_this().lock();
  if (!_isLoaded || _loading || _displaying) co_return AdResult::Failed;
  _isLoaded = false;
  FlagScope displaying(_displaying);
  auto result = co_await _ad->Show();
  co_return result;
}

}  // namespace Vell::Internal
