#include "vell/ads/LazyFullScreenAd.h"

#include "vell/ads/AdRelay.h"
#include "vell/core/Utils.h"

namespace Vell::Internal {

namespace {
// Ends the display slot however the show ended, so a failure cannot lock every format for good.
class DisplayScope {
 public:
  explicit DisplayScope(ICapper& capper) : _capper(&capper) { _capper->Lock(); }
  ~DisplayScope() {
    _capper->Unlock();
    _capper->Cap();
  }
  DisplayScope(const DisplayScope&) = delete;
  DisplayScope& operator=(const DisplayScope&) = delete;

 private:
  ICapper* _capper;
};
}  // namespace

LazyFullScreenAd::LazyFullScreenAd(std::shared_ptr<ICapper> displayCapper) : _displayCapper(std::move(displayCapper)) {}

LazyFullScreenAd::~LazyFullScreenAd() { _handle.Clear(); }

void LazyFullScreenAd::SetAd(std::shared_ptr<IFullScreenAd> ad) {
  _handle.Clear();
  if (!ad) {
    _ad = nullptr;
    return;
  }
  AdRelay::Bind(_handle, *ad, *this);
  _ad = std::move(ad);
  Utils::NoAwait(_ad->Load());
}

async::Task<bool> LazyFullScreenAd::Load() {
  if (!_ad) return async::FromResult(false);
  return _ad->Load();
}

async::Task<AdResult> LazyFullScreenAd::Show() {
  // Held by the running operation: the wrapper may be dropped while a load or show is under way.
  auto self = weak_from_this().lock();
  if (!_ad) co_return AdResult::NotInitialized;
  if (_displayCapper->IsCapped()) co_return AdResult::Capped;
  auto ad = _ad;
  DisplayScope display(*_displayCapper);
  auto result = co_await ad->Show();
  co_return result;
}

}  // namespace Vell::Internal
