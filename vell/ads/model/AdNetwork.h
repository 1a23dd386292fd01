/*
 * Numbers the ad networks; a zero value means AdMob, not Null.
 */
#pragma once

#include <cstdint>

namespace Vell {

enum class AdNetwork : std::int32_t {
  AdMob = 0,
  FacebookAds = 1,
  IronSource = 2,
  UnityAds = 3,
  Null = 4,
};

}  // namespace Vell
