/*
 * Connects AdMob calls to the native host. Each create method picks the tags of its format and,
 * for full-screen ads, the parser that turns the end of a show into an AdResult, then leaves the
 * work to the shared factory. Start-up uses the factory's bridge directly.
 */
#include "vell/ads/plugins/AdMob/AdMob.h"

#include "vell/ads/fullscreen/ResultParsers.h"
#include "vell/ads/plugins/BoolReply.h"
#include "wire/PerUnitNetworkTags.h"

namespace Vell {

using Internal::ResultParsers;
namespace {
constexpr const auto& kTags = wire::kAdMobTags;
}  // namespace

AdMob::AdMob(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger)
    : _factory("AdMob", std::move(bridge), logger, kNetwork) {
  // The factory was given a copy of the logger, not a moved pointer, because it is still needed
  // here.
  logger->Debug("AdMob: constructor");
}

async::Task<bool> AdMob::Initialize() {
  // The request carries an empty payload; the outcome is read from the host's reply.
  return Internal::BoolReply(_factory.Bridge()->CallAsync(kTags.initialize, ""));
}

std::shared_ptr<IBannerAd> AdMob::CreateBannerAd(const std::string& adId, AdMobBannerAdSize adSize) {
  return _factory.CreateBannerAd(adId, static_cast<std::int32_t>(adSize), ToString(adSize), kTags.createBannerAd,
                                 kTags.getBannerAdSize, kTags.bannerPrefix);
}

std::shared_ptr<IFullScreenAd> AdMob::CreateAppOpenAd(const std::string& adId) {
  return _factory.CreateFullScreenAd(kTags.createAppOpenAd, adId, kTags.appOpenPrefix, ResultParsers::AlwaysCompleted);
}

std::shared_ptr<IFullScreenAd> AdMob::CreateInterstitialAd(const std::string& adId) {
  return _factory.CreateFullScreenAd(kTags.createInterstitialAd, adId, kTags.interstitialPrefix,
                                     ResultParsers::AlwaysCompleted);
}

std::shared_ptr<IFullScreenAd> AdMob::CreateRewardedInterstitialAd(const std::string& adId) {
  // Takes the rewarded parser, not the interstitial one: this format also has a reward that a
  // person can miss by closing early.
  return _factory.CreateFullScreenAd(kTags.createRewardedInterstitialAd, adId, kTags.rewardedInterstitialPrefix,
                                     ResultParsers::Rewarded);
}

std::shared_ptr<IFullScreenAd> AdMob::CreateRewardedAd(const std::string& adId) {
  return _factory.CreateFullScreenAd(kTags.createRewardedAd, adId, kTags.rewardedPrefix, ResultParsers::Rewarded);
}

}  // namespace Vell
