/*
 * Holds what the interstitial and the rewarded ad share: asking the host for readiness, starting a
 * show and ending it. The two kinds differ here only in the pair of tags they pass in.
 */
#include "vell/ads/plugins/IronSource/IronSourceFullScreenAd.h"

#include "vell/ads/AdRelay.h"
#include "vell/core/Utils.h"

namespace Vell::Internal {

IronSourceFullScreenAd::IronSourceFullScreenAd(std::shared_ptr<IAsyncHelper<AdResult>> displayer,
                                               std::shared_ptr<IMessageBridge> bridge, std::string network,
                                               std::string adId, const char* hasTag, const char* showTag)
    : _displayer(std::move(displayer)),
      _bridge(std::move(bridge)),
      _network(std::move(network)),
      _adId(std::move(adId)),
      _hasTag(hasTag),
      _showTag(showTag) {}

bool IronSourceFullScreenAd::IsLoaded() { return Utils::ToBool(_bridge->Call(_hasTag, "")); }

// The task finishes later, when OnFailedToShow or a derived OnClosed reaches ResolveShow. The
// lambda holds a bare this, so the ad must live until it has run.
async::Task<AdResult> IronSourceFullScreenAd::Show() {
  return _displayer->Process([this] { _bridge->Call(_showTag, _adId); }, nullptr);
}

void IronSourceFullScreenAd::OnFailedToShow() { ResolveShow(AdResult::Failed); }

void IronSourceFullScreenAd::OnClicked() { AdRelay::RaiseClicked(*this); }

void IronSourceFullScreenAd::ResolveShow(AdResult result) {
  if (_displayer->IsProcessing()) _displayer->Resolve(result);
}

}  // namespace Vell::Internal
