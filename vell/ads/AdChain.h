#pragma once

#include <memory>

#include "vell/ads/banner/MultiBannerAd.h"
#include "vell/ads/fullscreen/MultiFullScreenAd.h"
#include "vell/ads/model/AdFormat.h"
#include "vell/ads/model/IBannerAd.h"
#include "vell/ads/model/ICapper.h"
#include "vell/ads/model/IFullScreenAd.h"

namespace Vell {
class IAnalyticsManager;
}

namespace Vell::Internal {

class LazyFullScreenAd;
class LazyBannerAd;

// The order of the ad chains, outermost first. Every layer is built here and nowhere else, so the
// order is read in one place and changed in one place.
//
// Full screen (interstitial, rewarded, rewarded interstitial, app open):
//   1. AnalyticsFullScreenAd  reports each request and how it ended
//   2. LazyFullScreenAd       stands in until the configuration's ad arrives; the display capper
//   3. GenericAd              the format's interval capper and the connection test before a show
//   4. MultiFullScreenAd      the waterfall, only when the format lists several instances
//   5. GuardedFullScreenAd    one load and one show at a time for a network unit shared by formats
//   6. the network's ad       (DefaultFullScreenAd, the IronSource and Unity Ads ads)
//
// Banner (banner, rectangle):
//   1. LazyBannerAd           stands in until the configuration's banner arrives
//   2. MultiBannerAd          the waterfall, only when the format lists several instances
//   3. GuardedBannerAd        one load at a time for a network unit
//   4. the network's banner   (DefaultBannerAd, UnityBannerAd)
namespace AdChain {

// Layers 1 and 2 of a full-screen format: `outer` is what the game holds, `lazy` where the
// configuration's ad is put once built.
struct FullScreenFront {
  std::shared_ptr<IFullScreenAd> outer;
  std::shared_ptr<LazyFullScreenAd> lazy;
};
FullScreenFront MakeFullScreenFront(std::shared_ptr<ICapper> displayCapper,
                                    std::shared_ptr<IAnalyticsManager> analytics, AdFormat format);
// Layer 3, around the format's instance (a waterfall or one network ad).
std::shared_ptr<IFullScreenAd> MakeFullScreenFormat(std::shared_ptr<IFullScreenAd> instance, float interval);
// Layer 4 and its banner twin: the type the configuration builds a waterfall of.
using FullScreenWaterfall = MultiFullScreenAd;
using BannerWaterfall = MultiBannerAd;
// Layer 5, around a network's own ad.
std::shared_ptr<IFullScreenAd> MakeFullScreenUnit(std::shared_ptr<IFullScreenAd> networkAd);

// Banner layer 1.
std::shared_ptr<LazyBannerAd> MakeBannerFront();
// Banner layer 3, around a network's own banner.
std::shared_ptr<IBannerAd> MakeBannerUnit(std::shared_ptr<IBannerAd> networkBanner);

}  // namespace AdChain

}  // namespace Vell::Internal
