/*
 * Wraps ads in their layers, each function adding its own around the object it is given and
 * passing ownership inwards. A chain is built in two halves: the front exists at once, while the
 * unit and format layers are made around a network's ad and put into the front later. The front
 * functions therefore return the concrete lazy type, on which SetAd can be called.
 */
#include "vell/ads/AdChain.h"

#include "vell/ads/banner/GuardedBannerAd.h"
#include "vell/ads/banner/LazyBannerAd.h"
#include "vell/ads/fullscreen/AnalyticsFullScreenAd.h"
#include "vell/ads/fullscreen/GenericAd.h"
#include "vell/ads/fullscreen/GuardedFullScreenAd.h"
#include "vell/ads/fullscreen/LazyFullScreenAd.h"

namespace Vell::Internal::AdChain {

FullScreenFront MakeFullScreenFront(std::shared_ptr<ICapper> displayCapper,
                                    std::shared_ptr<IAnalyticsManager> analytics, AdFormat format) {
  auto lazy = std::make_shared<LazyFullScreenAd>(std::move(displayCapper));
  // lazy is copied here, not moved, because it is also returned: an ad set through it is then
  // reached through outer as well.
  auto outer = std::make_shared<AnalyticsFullScreenAd>(lazy, std::move(analytics), format);
  return {std::move(outer), std::move(lazy)};
}

std::shared_ptr<IFullScreenAd> MakeFullScreenFormat(std::shared_ptr<IFullScreenAd> instance, float interval) {
  return std::make_shared<GenericAd>(std::move(instance), interval);
}

std::shared_ptr<IFullScreenAd> MakeFullScreenUnit(std::shared_ptr<IFullScreenAd> networkAd) {
  return std::make_shared<GuardedFullScreenAd>(std::move(networkAd));
}

std::shared_ptr<LazyBannerAd> MakeBannerFront() { return std::make_shared<LazyBannerAd>(); }

std::shared_ptr<IBannerAd> MakeBannerUnit(std::shared_ptr<IBannerAd> networkBanner) {
  return std::make_shared<GuardedBannerAd>(std::move(networkBanner));
}

}  // namespace Vell::Internal::AdChain
