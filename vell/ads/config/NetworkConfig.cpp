/*
 * Turns one entry of the networks list into the config object that later starts that network and
 * builds its ads.
 */
#include "vell/ads/config/NetworkConfig.h"

#include "vell/ads/config/AdMobConfig.h"
#include "vell/ads/config/AdsConfigUtils.h"
#include "vell/ads/config/FacebookAdsConfig.h"
#include "vell/ads/config/IronSourceConfig.h"
#include "vell/ads/config/NullNetworkConfig.h"
#include "vell/ads/config/UnityAdsConfig.h"

namespace Vell::Internal {

std::unique_ptr<INetworkConfig> NetworkConfig::Parse(const ConfigNode& node) {
  switch (AdsConfigUtils::ParseNetwork(node.Require("network").AsOptionalString())) {
    case AdNetwork::AdMob:
      return std::make_unique<AdMobConfig>();
    case AdNetwork::FacebookAds:
      return std::make_unique<FacebookAdsConfig>();
    case AdNetwork::IronSource:
      // A missing app_id throws KeyNotFoundException, a non-string one FormatException.
      return std::make_unique<IronSourceConfig>(node.Require("app_id").AsString());
    case AdNetwork::UnityAds: {
      std::string appId = node.Require("app_id").AsString();
      // Only an absent key gives the default; a present null fails in AsInt32.
      auto timeOut = node.Find("time_out");
      return std::make_unique<UnityAdsConfig>(appId, timeOut ? timeOut->AsInt32() : UnityAdsConfig::kDefaultTimeOut);
    }
    default:
      // An unknown or null name still yields an entry, so it does not fail the whole
      // configuration.
      return std::make_unique<NullNetworkConfig>();
  }
}

}  // namespace Vell::Internal
