/*
 * Defines the AdMob banner sizes and their names as text.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Vell {

// AdMob::CreateBannerAd passes these numbers on, so they must not be renumbered.
enum class AdMobBannerAdSize : std::int32_t { Normal = 0, Large = 1, Smart = 2, MediumRectangle = 3 };

inline std::string ToString(AdMobBannerAdSize size) {
  switch (size) {
    case AdMobBannerAdSize::Normal:
      return "Normal";
    case AdMobBannerAdSize::Large:
      return "Large";
    case AdMobBannerAdSize::Smart:
      return "Smart";
    case AdMobBannerAdSize::MediumRectangle:
      return "MediumRectangle";
  }
  // Reached only by a value outside the enum: 7 gives "7".
  return std::to_string(static_cast<std::int32_t>(size));
}

}  // namespace Vell
