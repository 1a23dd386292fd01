/*
 * Connects Unity Ads placements to the host: requests go out over the bridge, and the loaded,
 * failed and closed events come back to the ad they name. Banners are left to the per-unit
 * factory, while full-screen ads live in a map here that pairs the wrapped unit given to callers
 * with the inner ad that receives events. ShowRewardedAd raises a flag that the closing or failing
 * event lowers again, and that flag decides whether the event goes to the inner ad or to the
 * shared display slot.
 */
#include "vell/ads/plugins/UnityAds/UnityAds.h"

#include "engine/json/JsonRecord.h"
#include "vell/ads/MediationManager.h"
#include "vell/ads/AdChain.h"
#include "vell/ads/plugins/BoolReply.h"
#include "vell/ads/plugins/UnityAds/UnityRewardedAd.h"
#include "wire/UnityAdsTags.h"

namespace Vell {

using UnityTags = wire::UnityAdsTags;

UnityAds::UnityAds(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger)
    : _bridge(bridge),
      _logger(logger),
      _ads("UnityAds", bridge, logger, kNetwork),
      _displayer(MediationManager::Instance().AdDisplayer()),
      _handlers(bridge) {
  _logger->Debug("UnityAds: constructor");
  // This event's message is the bare ad id, while the other two carry JSON records. An id that was
  // never created here is ignored.
  _handlers.Register(UnityTags::kOnLoaded, [this](const std::string& adId) {
    auto it = _fullScreenAds.find(adId);
    if (it != _fullScreenAds.end()) it->second.second->OnLoaded();
  });
  _handlers.Register(UnityTags::kOnFailedToShow, [this](const std::string& message) {
    auto response = engine::FromJson<wire::UnityAdsOnFailedToShowResponse>(message);
    OnFailedToShow(response.ad_id, response.message);
  });
  _handlers.Register(UnityTags::kOnClosed, [this](const std::string& message) {
    auto response = engine::FromJson<wire::UnityAdsOnClosedResponse>(message);
    OnClosed(response.ad_id, response.rewarded);
  });
}

async::Task<bool> UnityAds::Initialize(const std::string& gameId, bool testModeEnabled) {
  wire::UnityAdsInitializeRequest request{gameId, testModeEnabled};
  return Internal::BoolReply(_bridge->CallAsync(UnityTags::kInitialize, engine::ToJson(request)));
}

std::shared_ptr<IBannerAd> UnityAds::CreateBannerAd(const std::string& adId, UnityBannerAdSize adSize) {
  // The enum's number is what the host receives; its name only reaches the log.
  return _ads.CreateBannerAd(adId, static_cast<std::int32_t>(adSize), ToString(adSize), UnityTags::kCreateBannerAd,
                             UnityTags::kGetBannerAdSize, UnityTags::kBannerPrefix);
}

// The body is in this source file, so other files cannot instantiate it for further ad types.
template <class Ad>
std::shared_ptr<IFullScreenAd> UnityAds::CreateFullScreenAd(const std::string& adId) {
  if (auto it = _fullScreenAds.find(adId); it != _fullScreenAds.end()) return it->second.first;
  // The inner ad keeps a plain pointer to this plugin, so the plugin must outlive every ad it
  // creates.
  auto inner = std::make_shared<Ad>(_displayer, *this, _bridge, adId);
  auto guarded = Internal::AdChain::MakeFullScreenUnit(inner);
  _fullScreenAds[adId] = {guarded, inner};
  return guarded;
}

std::shared_ptr<IFullScreenAd> UnityAds::CreateInterstitialAd(const std::string& adId) {
  return CreateFullScreenAd<Internal::UnityInterstitialAd>(adId);
}

std::shared_ptr<IFullScreenAd> UnityAds::CreateRewardedAd(const std::string& adId) {
  return CreateFullScreenAd<Internal::UnityRewardedAd>(adId);
}

void UnityAds::ShowRewardedAd(const std::string& adId) {
  // Raised before the call, so an event handled while the call is still running already finds it
  // set.
  _displaying = true;
  _bridge->Call(UnityTags::kShowRewardedAd, adId);
}

void UnityAds::ResolvePendingShow(AdResult result) {
  // The slot is shared, and with no show waiting in it there is nothing to resolve.
  if (_displayer->IsProcessing()) _displayer->Resolve(result);
}

void UnityAds::OnFailedToShow(const std::string& adId, const std::string&) {
  if (!_displaying) {
    ResolvePendingShow(AdResult::Failed);
    return;
  }
  // Lowered before the ad is told: if ending this show leads straight to another one, the new
  // show's flag is not wiped.
  _displaying = false;
  if (auto it = _fullScreenAds.find(adId); it != _fullScreenAds.end()) it->second.second->OnFailedToShow();
}

void UnityAds::OnClosed(const std::string& adId, bool rewarded) {
  if (!_displaying) {
    ResolvePendingShow(rewarded ? AdResult::Completed : AdResult::Canceled);
    return;
  }
  _displaying = false;
  // The ad's kind decides what the flag means: rewarded = false ends a rewarded ad as Canceled but
  // an interstitial as Completed.
  if (auto it = _fullScreenAds.find(adId); it != _fullScreenAds.end()) it->second.second->OnClosed(rewarded);
}

}  // namespace Vell
