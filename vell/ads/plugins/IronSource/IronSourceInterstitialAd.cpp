/*
 * Drives the network's interstitial, the kind that the caller loads explicitly. Load sends the
 * request and leaves a task pending in the loader, which OnLoaded or OnFailedToLoad then settles;
 * shows are left to the base class.
 */
#include "vell/ads/plugins/IronSource/IronSourceInterstitialAd.h"

#include "vell/ads/model/AdRelay.h"
#include "wire/IronSourceTags.h"

namespace Vell::Internal {

using Tags = wire::IronSourceTags;

IronSourceInterstitialAd::IronSourceInterstitialAd(std::shared_ptr<IAsyncHelper<AdResult>> displayer,
                                                   std::shared_ptr<IMessageBridge> bridge, std::string network,
                                                   std::string adId)
    : IronSourceFullScreenAd(std::move(displayer), std::move(bridge), std::move(network), std::move(adId),
                             Tags::kHasInterstitialAd, Tags::kShowInterstitialAd) {}

async::Task<bool> IronSourceInterstitialAd::Load() {
  return _loader.Process([this] { Bridge().Call(Tags::kLoadInterstitialAd, ""); }, nullptr);
}

// A loaded event with no load pending skips the success report but still tells observers that an
// ad is there.
void IronSourceInterstitialAd::OnLoaded() {
  if (_loader.IsProcessing()) {
    _loader.Resolve(true);
    AdRelay::RaiseLoadSucceeded(*this, Network());
  }
  AdRelay::RaiseLoaded(*this);
}

void IronSourceInterstitialAd::OnFailedToLoad(std::int32_t code, const std::string& message) {
  // Without a pending load there is no task to settle, so a repeated or unasked failure is dropped
  // whole, observers included.
  if (!_loader.IsProcessing()) return;
  _loader.Resolve(false);
  AdRelay::RaiseLoadFailed(*this, Network(), code, message);
}

void IronSourceInterstitialAd::OnClosed() { ResolveShow(AdResult::Completed, "OnClosed"); }

}  // namespace Vell::Internal
