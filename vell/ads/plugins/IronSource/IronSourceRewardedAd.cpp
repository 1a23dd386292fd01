#include "vell/ads/plugins/IronSource/IronSourceRewardedAd.h"

#include "vell/ads/AdRelay.h"
#include "vell/core/Utils.h"
#include "wire/IronSourceTags.h"

namespace Vell::Internal {

using Tags = wire::IronSourceTags;

IronSourceRewardedAd::IronSourceRewardedAd(std::shared_ptr<IAsyncHelper<AdResult>> displayer,
                                           std::shared_ptr<IMessageBridge> bridge, std::string network,
                                           std::string adId)
    : _displayer(std::move(displayer)),
      _bridge(std::move(bridge)),
      _network(std::move(network)),
      _adId(std::move(adId)) {}

bool IronSourceRewardedAd::IsLoaded() { return Utils::ToBool(_bridge->Call(Tags::kHasRewardedAd, "")); }

async::Task<bool> IronSourceRewardedAd::Load() { return async::FromResult(IsLoaded()); }

async::Task<AdResult> IronSourceRewardedAd::Show() {
  return _displayer->Process([this] { _bridge->Call(Tags::kShowRewardedAd, _adId); }, nullptr);
}

void IronSourceRewardedAd::OnLoaded() { AdRelay::RaiseLoaded(*this); }

void IronSourceRewardedAd::OnFailedToShow() {
  if (_displayer->IsProcessing()) _displayer->Resolve(AdResult::Failed);
}

void IronSourceRewardedAd::OnClosed(bool rewarded) {
  if (_displayer->IsProcessing()) _displayer->Resolve(rewarded ? AdResult::Completed : AdResult::Canceled);
}

void IronSourceRewardedAd::OnClicked() { AdRelay::RaiseClicked(*this); }

}  // namespace Vell::Internal
