/*
 * Holds what the network's interstitial and rewarded ads have in common: asking the host for
 * readiness, running a show and reporting clicks. Show opens a session whose action sends the show
 * tag, and a later close or failure ends that session through ResolveShow, which settles the
 * result.
 */
#include "vell/ads/plugins/IronSource/IronSourceFullScreenAd.h"

#include "vell/ads/model/AdRelay.h"
#include "vell/core/Utils.h"

namespace Vell::Internal {

// The two tags are kept as bare pointers, so they must outlive the ad. The displayer has to be
// stored before the show session, whose default initialiser reads that member.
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

async::Task<AdResult> IronSourceFullScreenAd::Show() {
  return _show.Begin([this] { _bridge->Call(_showTag, _adId); });
}

void IronSourceFullScreenAd::OnFailedToShow() { ResolveShow(AdResult::Failed, "OnFailedToShow"); }

void IronSourceFullScreenAd::OnClicked() { AdRelay::RaiseClicked(*this); }

void IronSourceFullScreenAd::ResolveShow(AdResult result, const char* event) { _show.End(result, event); }

}  // namespace Vell::Internal
