#include "vell/ads/fullscreen/LazyFullScreenAd.h"

#include "vell/ads/model/AdRelay.h"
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
// Below the display slot only the format's own layer refuses: its interval, the connection test or
// nothing loaded.
const char* RefusalOf(AdResult result) {
  switch (result) {
    case AdResult::Capped:
      return "interval";
    case AdResult::NoInternet:
      return "no internet";
    case AdResult::NotLoaded:
      return "not loaded";
    case AdResult::NotInitialized:
      return "not initialised";
    default:
      return "";
  }
}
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
  if (!_ad) {
    Note(AdResult::NotInitialized, "not initialised");
    co_return AdResult::NotInitialized;
  }
  if (_displayCapper->IsCapped()) {
    Note(AdResult::Capped, "capped");
    co_return AdResult::Capped;
  }
  auto ad = _ad;
  AdResult result = AdResult::Failed;
  {
    DisplayScope display(*_displayCapper);
    result = co_await ad->Show();
  }
  Note(result, RefusalOf(result));
  co_return result;
}

void LazyFullScreenAd::Note(AdResult result, const char* refusal) {
  _hasResult = true;
  _lastResult = result;
  _lastRefusal = refusal;
}

}  // namespace Vell::Internal
