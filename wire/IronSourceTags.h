/*
 * Collects the bridge tags for IronSource: requests for start-up, banners, interstitials and
 * rewarded ads, then the reports on the two full-screen kinds. Those reports have no ad unit id in
 * their tags, while banners have a prefix from which per-unit tags are built.
 */
#pragma once

namespace wire {

// IronSource keeps one interstitial and one rewarded ad per application and reports through fixed,
// plugin-wide tags.
struct IronSourceTags {
  static constexpr const char* kInitialize = "IronSourceBridgeInitialize";  // asynchronous, the app key
  static constexpr const char* kGetBannerAdSize = "IronSourceBridgeGetBannerAdSize";
  static constexpr const char* kCreateBannerAd = "IronSourceBridgeCreateBannerAd";
  // With AdUnitTags::Make, the infix "_load_" and an id "b1" this gives
  // "IronSourceBannerAd_load_b1".
  static constexpr const char* kBannerPrefix = "IronSourceBannerAd";
  static constexpr const char* kHasInterstitialAd = "IronSourceBridgeHasInterstitialAd";
  static constexpr const char* kLoadInterstitialAd = "IronSourceBridgeLoadInterstitialAd";
  static constexpr const char* kShowInterstitialAd = "IronSourceBridgeShowInterstitialAd";
  // Unlike interstitials, rewarded ads have no load request here, and no failed-to-load report
  // below.
  static constexpr const char* kHasRewardedAd = "IronSourceBridgeHasRewardedAd";
  static constexpr const char* kShowRewardedAd = "IronSourceBridgeShowRewardedAd";

  static constexpr const char* kOnInterstitialAdLoaded = "IronSourceBridgeOnInterstitialAdLoaded";
  static constexpr const char* kOnInterstitialAdFailedToLoad = "IronSourceBridgeOnInterstitialAdFailedToLoad";
  static constexpr const char* kOnInterstitialAdFailedToShow = "IronSourceBridgeOnInterstitialAdFailedToShow";
  static constexpr const char* kOnInterstitialAdClicked = "IronSourceBridgeOnInterstitialAdClicked";
  static constexpr const char* kOnInterstitialAdClosed = "IronSourceBridgeOnInterstitialAdClosed";
  static constexpr const char* kOnRewardedAdLoaded = "IronSourceBridgeOnRewardedAdLoaded";
  static constexpr const char* kOnRewardedAdFailedToShow = "IronSourceBridgeOnRewardedAdFailedToShow";
  static constexpr const char* kOnRewardedAdClicked = "IronSourceBridgeOnRewardedAdClicked";
  // Utils::ToBool accepts just the exact text "true", so a payload of "True" or "1" would read as
  // not rewarded.
  static constexpr const char* kOnRewardedAdClosed = "IronSourceBridgeOnRewardedAdClosed";  // "true" if rewarded
};

}  // namespace wire
