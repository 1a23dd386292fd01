/*
 * Runs IronSource ads over the host bridge, routing full-screen events by format alone, since
 * there is one unit of each. The constructor registers the handlers, and the create methods later
 * supply the units these forward to. Each unit is made on first use, wrapped by AdChain, and the
 * same wrapper is returned from then on. Full-screen units share the display slot taken from
 * MediationManager, which also lets a close event end a show when no unit exists here.
 */
#include "vell/ads/plugins/IronSource/IronSource.h"

#include "engine/json/JsonRecord.h"
#include "vell/ads/MediationManager.h"
#include "vell/ads/AdChain.h"
#include "vell/ads/plugins/BoolReply.h"
#include "vell/core/Utils.h"
#include "wire/AdErrorResponse.h"
#include "wire/IronSourceTags.h"

namespace Vell {

using Tags = wire::IronSourceTags;

IronSource::IronSource(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger)
    : _bridge(bridge),
      _logger(logger),
      _banners("IronSource", bridge, logger, kNetwork),
      _displayer(MediationManager::Instance().AdDisplayer()),
      _handlers(bridge) {
  _logger->Debug("IronSource: constructor");
  // Handlers are registered before any unit is created, which is why they check the unit pointer
  // first.
  RegisterHandlers();
}

void IronSource::RegisterHandlers() {
  auto error = [](const std::string& message) { return engine::FromJson<wire::AdErrorResponse>(message); };
  // Capturing this is tied to _handlers: BridgeHandlers drops an event once that member is
  // destroyed, though the handler itself stays on the bridge.
  _handlers.Register(Tags::kOnInterstitialAdLoaded, [this](const std::string&) {
    if (_interstitialAd) _interstitialAd->OnLoaded();
  });
  _handlers.Register(Tags::kOnInterstitialAdFailedToLoad, [this, error](const std::string& message) {
    auto e = error(message);
    if (_interstitialAd) _interstitialAd->OnFailedToLoad(e.code, e.message);
  });
  _handlers.Register(Tags::kOnInterstitialAdFailedToShow, [this, error](const std::string& message) {
    error(message);
    if (_interstitialAd) _interstitialAd->OnFailedToShow();
  });
  _handlers.Register(Tags::kOnInterstitialAdClicked, [this](const std::string&) {
    if (_interstitialAd) _interstitialAd->OnClicked();
  });
  _handlers.Register(Tags::kOnInterstitialAdClosed, [this](const std::string&) {
    if (_interstitialAd) {
      _interstitialAd->OnClosed();
    } else {
      // With no unit to take the close, the pending show is ended directly. An interstitial has no
      // reward to miss, so it counts as Completed.
      ResolvePendingShow(AdResult::Completed);
    }
  });
  _handlers.Register(Tags::kOnRewardedAdLoaded, [this](const std::string&) {
    if (_rewardedAd) _rewardedAd->OnLoaded();
  });
  _handlers.Register(Tags::kOnRewardedAdFailedToShow, [this, error](const std::string& message) {
    error(message);
    if (_rewardedAd) _rewardedAd->OnFailedToShow();
  });
  _handlers.Register(Tags::kOnRewardedAdClicked, [this](const std::string&) {
    if (_rewardedAd) _rewardedAd->OnClicked();
  });
  _handlers.Register(Tags::kOnRewardedAdClosed, [this](const std::string& message) {
    bool rewarded = Utils::ToBool(message);
    if (_rewardedAd) {
      _rewardedAd->OnClosed(rewarded);
    } else {
      // The message of a rewarded close says whether the reward was earned: true ends the show as
      // Completed, false as Canceled.
      ResolvePendingShow(rewarded ? AdResult::Completed : AdResult::Canceled);
    }
  });
}

void IronSource::ResolvePendingShow(AdResult result) {
  // The slot is shared across formats, so this ends whichever show holds it and does nothing when
  // it is idle.
  if (_displayer->IsProcessing()) _displayer->Resolve(result);
}

async::Task<bool> IronSource::Initialize(const std::string& appKey) {
  return Internal::BoolReply(_bridge->CallAsync(Tags::kInitialize, appKey));
}

std::shared_ptr<IBannerAd> IronSource::CreateBannerAd(const std::string& adId, IronSourceBannerAdSize adSize) {
  // A later call with another id or size is logged, but still gets the first banner with its first
  // size.
  if (_bannerAd) {
    _banners.LogCreateBannerAd(adId, ToString(adSize));
    return _bannerAd;
  }
  // When the factory yields none, _bannerAd stays empty and the next call tries again.
  _bannerAd = _banners.CreateBannerAd(adId, static_cast<std::int32_t>(adSize), ToString(adSize), Tags::kCreateBannerAd,
                                      Tags::kGetBannerAdSize, Tags::kBannerPrefix);
  return _bannerAd;
}

std::shared_ptr<IFullScreenAd> IronSource::CreateInterstitialAd(const std::string& adId) {
  _logger->Debug("IronSource: CreateInterstitialAd: id = " + adId);
  if (_sharedInterstitialAd) return _sharedInterstitialAd;
  _interstitialAd = std::make_shared<Internal::IronSourceInterstitialAd>(_displayer, _bridge, _network, adId);
  // Two pointers lead to the same unit: _interstitialAd receives the host's events, while callers
  // hold only the wrapper.
  _sharedInterstitialAd = Internal::AdChain::MakeFullScreenUnit(_interstitialAd);
  return _sharedInterstitialAd;
}

std::shared_ptr<IFullScreenAd> IronSource::CreateRewardedAd(const std::string& adId) {
  if (_sharedRewardedAd) return _sharedRewardedAd;
  // From here on, rewarded events go to this unit, and a close no longer resolves the slot
  // directly.
  _rewardedAd = std::make_shared<Internal::IronSourceRewardedAd>(_displayer, _bridge, _network, adId);
  _sharedRewardedAd = Internal::AdChain::MakeFullScreenUnit(_rewardedAd);
  return _sharedRewardedAd;
}

}  // namespace Vell
