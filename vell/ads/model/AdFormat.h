/*
 * Numbers the ad formats from 0; a zero value means Banner, not Null.
 */
#pragma once

#include <cstdint>

namespace Vell {

enum class AdFormat : std::int32_t {
  Banner = 0,
  Rectangle = 1,
  AppOpen = 2,
  Interstitial = 3,
  RewardedInterstitial = 4,
  Rewarded = 5,
  Null = 6,
};

}  // namespace Vell
