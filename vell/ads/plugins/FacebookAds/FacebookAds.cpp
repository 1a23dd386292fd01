/*
 * Offers the banners, interstitials and rewarded ads of Facebook Audience Network by handing
 * format-specific tags to the shared per-unit factory. Start-up is a separate host call over the
 * same bridge, answered by a boolean.
 */
#include "vell/ads/plugins/FacebookAds/FacebookAds.h"

#include "vell/ads/fullscreen/ResultParsers.h"
#include "vell/ads/plugins/BoolReply.h"
#include "wire/PerUnitNetworkTags.h"

namespace Vell {

using Internal::ResultParsers;
namespace {
constexpr const auto& kFacebookTags = wire::kFacebookAdsTags;
}  // namespace

// Both pointers can be moved because the body uses neither; later calls get the bridge back from
// the factory.
FacebookAds::FacebookAds(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger)
    : _factory("FacebookAds", std::move(bridge), std::move(logger), kNetwork) {}

async::Task<bool> FacebookAds::Initialize() {
  return Internal::BoolReply(_factory.Bridge()->CallAsync(kFacebookTags.initialize, ""));
}

std::shared_ptr<IBannerAd> FacebookAds::CreateBannerAd(const std::string& adId, FacebookBannerAdSize adSize) {
  // The size goes in twice, as its enumeration number and as text.
  return _factory.CreateBannerAd(adId, static_cast<std::int32_t>(adSize), ToString(adSize),
                                 kFacebookTags.createBannerAd, kFacebookTags.getBannerAdSize,
                                 kFacebookTags.bannerPrefix);
}

std::shared_ptr<IFullScreenAd> FacebookAds::CreateInterstitialAd(const std::string& adId) {
  return _factory.CreateFullScreenAd(kFacebookTags.createInterstitialAd, adId, kFacebookTags.interstitialPrefix,
                                     ResultParsers::AlwaysCompleted);
}

std::shared_ptr<IFullScreenAd> FacebookAds::CreateRewardedAd(const std::string& adId) {
  // A rewarded ad may be closed before its reward, so closing it cannot simply count as Completed.
  return _factory.CreateFullScreenAd(kFacebookTags.createRewardedAd, adId, kFacebookTags.rewardedPrefix,
                                     ResultParsers::Rewarded);
}

}  // namespace Vell
