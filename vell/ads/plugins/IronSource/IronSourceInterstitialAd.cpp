#include "vell/ads/plugins/IronSource/IronSourceInterstitialAd.h"

#include "vell/ads/AdRelay.h"
#include "vell/core/Utils.h"
#include "wire/IronSourceTags.h"

namespace Vell::Internal {

using Tags = wire::IronSourceTags;

IronSourceInterstitialAd::IronSourceInterstitialAd(std::shared_ptr<IAsyncHelper<AdResult>> displayer,
                                                   std::shared_ptr<IMessageBridge> bridge, std::string network,
                                                   std::string adId)
    : _displayer(std::move(displayer)),
      _bridge(std::move(bridge)),
      _network(std::move(network)),
      _adId(std::move(adId)) {}

bool IronSourceInterstitialAd::IsLoaded() { return Utils::ToBool(_bridge->Call(Tags::kHasInterstitialAd, "")); }

async::Task<bool> IronSourceInterstitialAd::Load() {
  return _loader.Process([this] { _bridge->Call(Tags::kLoadInterstitialAd, ""); }, nullptr);
}

async::Task<AdResult> IronSourceInterstitialAd::Show() {
  return _displayer->Process([this] { _bridge->Call(Tags::kShowInterstitialAd, _adId); }, nullptr);
}

void IronSourceInterstitialAd::OnLoaded() {
  if (_loader.IsProcessing()) {
    _loader.Resolve(true);
    AdRelay::RaiseLoadSucceeded(*this, _network);
  }
  AdRelay::RaiseLoaded(*this);
}

void IronSourceInterstitialAd::OnFailedToLoad(std::int32_t code, const std::string& message) {
  if (!_loader.IsProcessing()) return;
  _loader.Resolve(false);
  AdRelay::RaiseLoadFailed(*this, _network, code, message);
}

void IronSourceInterstitialAd::OnFailedToShow() {
  if (_displayer->IsProcessing()) _displayer->Resolve(AdResult::Failed);
}

void IronSourceInterstitialAd::OnClosed() {
  if (_displayer->IsProcessing()) _displayer->Resolve(AdResult::Completed);
}

void IronSourceInterstitialAd::OnClicked() { AdRelay::RaiseClicked(*this); }

}  // namespace Vell::Internal
