/*
 * Defines the Facebook banner sizes and their names as text.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Vell {

// The numbers are passed on by FacebookAds::CreateBannerAd, so keep them fixed when adding a size.
enum class FacebookBannerAdSize : std::int32_t {
  BannerHeight50 = 0,
  BannerHeight90 = 1,
  Interstitial = 2,
  RectangleHeight250 = 3
};

inline std::string ToString(FacebookBannerAdSize size) {
  switch (size) {
    case FacebookBannerAdSize::BannerHeight50:
      return "BannerHeight50";
    case FacebookBannerAdSize::BannerHeight90:
      return "BannerHeight90";
    case FacebookBannerAdSize::Interstitial:
      return "Interstitial";
    case FacebookBannerAdSize::RectangleHeight250:
      return "RectangleHeight250";
  }
  // A number with no enumerator is printed as it is: 9 gives "9".
  return std::to_string(static_cast<std::int32_t>(size));
}

}  // namespace Vell
