/*
 * Implements what Unity interstitial and rewarded placements share, leaving the meaning of a close
 * to the subclasses. Readiness and loading go straight to the host, but a show goes through the
 * plugin, which later passes the outcome back to this ad.
 */
#include "vell/ads/plugins/UnityAds/UnityFullScreenAd.h"

#include "vell/ads/model/AdRelay.h"
#include "vell/ads/plugins/UnityAds/UnityAds.h"
#include "vell/core/Utils.h"
#include "wire/UnityAdsTags.h"

namespace Vell::Internal {

using Tags = wire::UnityAdsTags;

UnityFullScreenAd::UnityFullScreenAd(std::shared_ptr<IAsyncHelper<AdResult>> displayer, UnityAds& plugin,
                                     std::shared_ptr<IMessageBridge> bridge, std::string adId)
    : _displayer(std::move(displayer)), _plugin(&plugin), _bridge(std::move(bridge)), _adId(std::move(adId)) {}

bool UnityFullScreenAd::IsLoaded() { return Utils::ToBool(_bridge->Call(Tags::kHasRewardedAd, _adId)); }

async::Task<bool> UnityFullScreenAd::Load() {
  // The load is started first and its reply ignored, so the answer below reflects readiness just
  // after the request.
  Utils::NoAwait(_bridge->CallAsync(Tags::kLoadRewardedAd, _adId));
  return async::FromResult(IsLoaded());
}

async::Task<AdResult> UnityFullScreenAd::Show() {
  // Calling the bridge directly here would leave the plugin's display flag down, and the close
  // event would then bypass this ad.
  return _show.Begin([this] { _plugin->ShowRewardedAd(_adId); });
}

void UnityFullScreenAd::OnLoaded() { AdRelay::RaiseLoaded(*this); }

void UnityFullScreenAd::OnFailedToShow() { ResolveShow(AdResult::Failed, "OnFailedToShow"); }

void UnityFullScreenAd::ResolveShow(AdResult result, const char* event) { _show.End(result, event); }

}  // namespace Vell::Internal
