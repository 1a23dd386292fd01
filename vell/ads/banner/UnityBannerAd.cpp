/*
 * Sets up the y-flipping wrapper: it takes the view height that SetPosition subtracts from, and
 * refuses a null banner before the relay dereferences it.
 */
#include "vell/ads/banner/UnityBannerAd.h"

#include "vell/ads/model/AdRelay.h"
#include "vell/ads/model/NoAdException.h"
#include "vell/core/Platform.h"

namespace Vell::Internal {

UnityBannerAd::UnityBannerAd(std::shared_ptr<IBannerAd> ad)
    : _ad(std::move(ad)), _screenHeight(Platform::GetViewSize().second) {
  NoAdException::ThrowIfNull(_ad.get(), "UnityBannerAd");
  AdRelay::Bind(_handle, *_ad, *this);
}

UnityBannerAd::~UnityBannerAd() { _handle.Clear(); }

}  // namespace Vell::Internal
