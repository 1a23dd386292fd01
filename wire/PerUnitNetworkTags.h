#pragma once

namespace wire {

// The messages of a network whose ad units each have their own tags (prefix + infix + id): start-up,
// banner sizes, and one create call per ad kind. An empty name: the network has no such kind.
struct PerUnitNetworkTags {
  const char* initialize;  // asynchronous, empty message, "true" when ready
  const char* getBannerAdSize;
  const char* createBannerAd;
  const char* createAppOpenAd;
  const char* createInterstitialAd;
  const char* createRewardedInterstitialAd;
  const char* createRewardedAd;
  const char* bannerPrefix;
  const char* appOpenPrefix;
  const char* interstitialPrefix;
  const char* rewardedInterstitialPrefix;
  const char* rewardedPrefix;
};

inline constexpr PerUnitNetworkTags kAdMobTags{
    "AdMobBridgeInitialize",
    "AdMobBridgeGetBannerAdSize",
    "AdMobBridgeCreateBannerAd",
    "AdMobBridgeCreateAppOpenAd",
    "AdMobBridgeCreateInterstitialAd",
    "AdMobBridgeCreateRewardedInterstitialAd",
    "AdMobBridgeCreateRewardedAd",
    "AdMobBannerAd",
    "AdMobAppOpenAd",
    "AdMobInterstitialAd",
    "AdMobRewardedInterstitialAd",
    "AdMobRewardedAd",
};

inline constexpr PerUnitNetworkTags kFacebookAdsTags{
    "FacebookAdsBridgeInitialize",
    "FacebookAdsBridgeGetBannerAdSize",
    "FacebookAdsBridgeCreateBannerAd",
    "",
    "FacebookAdsBridgeCreateInterstitialAd",
    "",
    "FacebookAdsBridgeCreateRewardedAd",
    "FacebookBannerAd",
    "",
    "FacebookInterstitialAd",
    "",
    "FacebookRewardedAd",
};

}  // namespace wire
