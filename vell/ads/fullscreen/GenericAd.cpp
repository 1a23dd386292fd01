/*
 * Wraps a format's ad with checks before a show and upkeep after it. Show asks the capper first,
 * then the connection, then the loaded state, and the first refusal is the result.
 */
#include "vell/ads/fullscreen/GenericAd.h"

#include "async/Delay.h"
#include "vell/ads/model/AdRelay.h"
#include "vell/ads/model/NoAdException.h"
#include "vell/core/Platform.h"
#include "vell/core/Utils.h"

namespace Vell::Internal {

GenericAd::GenericAd(std::shared_ptr<IFullScreenAd> ad, float interval) : _ad(std::move(ad)), _capper(interval) {
  NoAdException::ThrowIfNull(_ad.get(), "GenericAd");
  AdRelay::Bind(_handle, *_ad, *this);
}

GenericAd::~GenericAd() { _handle.Clear(); }

async::Task<AdResult> GenericAd::Show() {
  // Held by the running operation: the wrapper may be dropped while a load or show is under way.
  auto self = weak_from_this().lock();
  if (_capper.IsCapped()) co_return AdResult::Capped;
  if (_ad->IsLoaded()) {
    auto online = co_await Platform::TestConnection(kConnectionTestHost, kConnectionTimeOut);
    if (!online) co_return AdResult::NoInternet;
  } else {
    Utils::NoAwait(_ad->Load());
    auto grace = async::Delay(kLoadGraceMs);
    // Requested before the grace is awaited, so the two waits can overlap instead of adding up.
    auto test = Platform::TestConnection(kConnectionTestHost, kConnectionTimeOut);
    co_await grace;
    auto online = co_await test;
    if (!online) co_return AdResult::NoInternet;
  }
  // Asked again because the awaits above give a load time to finish.
  if (!_ad->IsLoaded()) co_return AdResult::NotLoaded;
  auto result = co_await _ad->Show();
  Utils::NoAwait(_ad->Load());
  // A canceled or failed show does not start the interval, so the format may be asked again at
  // once.
  if (result == AdResult::Completed) _capper.Cap();
  co_return result;
}

}  // namespace Vell::Internal
