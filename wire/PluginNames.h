#pragma once

#include <array>

namespace wire {

// The names "addPlugin" announces, in the order of the library's plugin table.
struct PluginNames {
  static constexpr const char* kAdColony = "AdColony";
  static constexpr const char* kAdjust = "Adjust";
  static constexpr const char* kAdMob = "AdMob";
  static constexpr const char* kFacebookAds = "FacebookAds";
  static constexpr const char* kIronSource = "IronSource";
  static constexpr const char* kUnityAds = "UnityAds";

  static constexpr std::array<const char*, 6> kAll = {kAdColony, kAdjust, kAdMob, kFacebookAds, kIronSource, kUnityAds};
};

}  // namespace wire
