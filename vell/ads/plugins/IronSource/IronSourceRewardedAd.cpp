/*
 * Adapts the base full-screen ad to rewarded ads, whose close event also says whether the reward
 * was earned.
 */
#include "vell/ads/plugins/IronSource/IronSourceRewardedAd.h"

#include "vell/ads/model/AdRelay.h"
#include "wire/IronSourceTags.h"

namespace Vell::Internal {

using Tags = wire::IronSourceTags;

IronSourceRewardedAd::IronSourceRewardedAd(std::shared_ptr<IAsyncHelper<AdResult>> displayer,
                                           std::shared_ptr<IMessageBridge> bridge, std::string network,
                                           std::string adId)
    : IronSourceFullScreenAd(std::move(displayer), std::move(bridge), std::move(network), std::move(adId),
                             Tags::kHasRewardedAd, Tags::kShowRewardedAd) {}

// The task is already complete when returned. False means that no ad is ready at this moment, not
// that a load failed; OnLoaded reports later readiness.
async::Task<bool> IronSourceRewardedAd::Load() { return async::FromResult(IsLoaded()); }

void IronSourceRewardedAd::OnLoaded() { AdRelay::RaiseLoaded(*this); }

void IronSourceRewardedAd::OnClosed(bool rewarded) {
  // A close without the reward, rewarded = false, ends the show as Canceled; an interstitial's
  // close is Completed regardless.
  ResolveShow(rewarded ? AdResult::Completed : AdResult::Canceled, "OnClosed");
}

}  // namespace Vell::Internal
