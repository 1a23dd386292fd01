/*
 * Maps networks and formats to their configuration strings and back, searching one constant table
 * per enum for both directions.
 */
#include "vell/ads/config/AdsConfigUtils.h"

#include <array>
#include <utility>

namespace Vell {

namespace {
// The count must match the rows: a spare element would hold a null name, which the parse loop
// would then compare with the text. Null has no row and is reached by falling through.
constexpr std::array<std::pair<AdNetwork, const char*>, 4> kNetworks = {{
    {AdNetwork::AdMob, "ad_mob"},
    {AdNetwork::FacebookAds, "facebook_ads"},
    {AdNetwork::IronSource, "iron_source"},
    {AdNetwork::UnityAds, "unity_ads"},
}};
// Rectangle is written "rect"; the full word "rectangle" parses to Null.
constexpr std::array<std::pair<AdFormat, const char*>, 6> kFormats = {{
    {AdFormat::Banner, "banner"},
    {AdFormat::Rectangle, "rect"},
    {AdFormat::AppOpen, "app_open"},
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::RewardedInterstitial, "rewarded_interstitial"},
    {AdFormat::Rewarded, "rewarded"},
}};
}  // namespace

AdNetwork AdsConfigUtils::ParseNetwork(const std::optional<std::string>& text) {
  if (!text) return AdNetwork::Null;
  for (auto [network, name] : kNetworks) {
    if (*text == name) return network;
  }
  return AdNetwork::Null;
}

AdFormat AdsConfigUtils::ParseFormat(const std::optional<std::string>& text) {
  if (!text) return AdFormat::Null;
  for (auto [format, name] : kFormats) {
    if (*text == name) return format;
  }
  return AdFormat::Null;
}

// A value without a row gives "null", which ParseNetwork turns back into Null because no row
// matches it.
const char* AdsConfigUtils::NetworkString(AdNetwork network) {
  for (auto [candidate, name] : kNetworks) {
    if (candidate == network) return name;
  }
  return "null";
}

const char* AdsConfigUtils::FormatString(AdFormat format) {
  for (auto [candidate, name] : kFormats) {
    if (candidate == format) return name;
  }
  return "null";
}

}  // namespace Vell
