#pragma once

#include <string>

namespace wire {

// Unity Ads addresses every full-screen ad as a placement id and reports through three plugin-wide
// tags that carry it.
struct UnityAdsTags {
  static constexpr const char* kInitialize = "UnityAdsBridgeInitialize";  // asynchronous, InitializeRequest
  static constexpr const char* kGetBannerAdSize = "UnityAdsBridgeGetBannerAdSize";
  static constexpr const char* kCreateBannerAd = "UnityAdsBridgeCreateBannerAd";
  static constexpr const char* kBannerPrefix = "UnityBannerAd";
  static constexpr const char* kHasRewardedAd = "UnityAdsBridgeHasRewardedAd";    // the placement id
  static constexpr const char* kLoadRewardedAd = "UnityAdsBridgeLoadRewardedAd";  // asynchronous, the id
  static constexpr const char* kShowRewardedAd = "UnityAdsBridgeShowRewardedAd";  // the id

  static constexpr const char* kOnLoaded = "UnityAdsBridgeOnLoaded";  // the placement id
  static constexpr const char* kOnFailedToShow = "UnityAdsBridgeOnFailedToShow";
  static constexpr const char* kOnClosed = "UnityAdsBridgeOnClosed";
};

struct UnityAdsInitializeRequest {
  std::string gameId;
  bool testModeEnabled = false;

  template <class V>
  void Fields(V& v) {
    v("gameId", gameId);
    v("testModeEnabled", testModeEnabled);
  }
};

struct UnityAdsOnFailedToShowResponse {
  std::string ad_id;
  std::string message;

  template <class V>
  void Fields(V& v) {
    v("ad_id", ad_id);
    v("message", message);
  }
};

struct UnityAdsOnClosedResponse {
  std::string ad_id;
  bool rewarded = false;

  template <class V>
  void Fields(V& v) {
    v("ad_id", ad_id);
    v("rewarded", rewarded);
  }
};

}  // namespace wire
