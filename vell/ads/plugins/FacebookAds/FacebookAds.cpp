#include "vell/ads/plugins/FacebookAds/FacebookAds.h"

#include "vell/ads/fullscreen/ResultParsers.h"
#include "vell/ads/plugins/BoolReply.h"
#include "wire/PerUnitNetworkTags.h"

namespace Vell {

using Internal::ResultParsers;
namespace {
constexpr const auto& kTags = wire::kFacebookAdsTags;
}  // namespace

FacebookAds::FacebookAds(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger)
    : _factory("FacebookAds", std::move(bridge), std::move(logger), kNetwork) {}

async::Task<bool> FacebookAds::Initialize() {
  return Internal::BoolReply(_factory.Bridge()->CallAsync(kTags.initialize, ""));
}

std::shared_ptr<IBannerAd> FacebookAds::CreateBannerAd(const std::string& adId, FacebookBannerAdSize adSize) {
  return _factory.CreateBannerAd(adId, static_cast<std::int32_t>(adSize), ToString(adSize), kTags.createBannerAd,
                                 kTags.getBannerAdSize, kTags.bannerPrefix);
}

std::shared_ptr<IFullScreenAd> FacebookAds::CreateInterstitialAd(const std::string& adId) {
  return _factory.CreateFullScreenAd(kTags.createInterstitialAd, adId, kTags.interstitialPrefix,
                                     ResultParsers::AlwaysCompleted);
}

std::shared_ptr<IFullScreenAd> FacebookAds::CreateRewardedAd(const std::string& adId) {
  return _factory.CreateFullScreenAd(kTags.createRewardedAd, adId, kTags.rewardedPrefix, ResultParsers::Rewarded);
}

}  // namespace Vell
