/*
 * Turns one entry of the ads list into the config object for its format. Banner and rectangle
 * entries hold banner units, the other handled formats full-screen ones. A format without a case
 * of its own gives a NullAdConfig, and the entry's remaining keys are then not read.
 */
#include "vell/ads/config/AdConfig.h"

#include "vell/ads/AdChain.h"
#include "vell/ads/config/AdInstanceConfig.h"
#include "vell/ads/config/AppOpenConfig.h"
#include "vell/ads/config/BannerConfig.h"
#include "vell/ads/config/InterstitialConfig.h"
#include "vell/ads/config/NullAdConfig.h"
#include "vell/ads/config/RectangleConfig.h"
#include "vell/ads/config/RewardedConfig.h"
#include "vell/ads/config/RewardedInterstitialConfig.h"

namespace Vell::Internal {

namespace {
using BannerInstance = AdInstanceConfig<IBannerAd, AdChain::BannerWaterfall>;
using FullScreenInstance = AdInstanceConfig<IFullScreenAd, AdChain::FullScreenWaterfall>;

// The key is optional: an entry without it counts as 0.
std::int32_t Interval(const ConfigNode& node) {
  auto interval = node.Find("interval");
  return interval ? interval->AsInt32() : 0;
}
}  // namespace

std::unique_ptr<IAdConfig> AdConfig::Parse(const ConfigNode& node) {
  AdFormat format = AdsConfigUtils::ParseFormat(node.Require("format").AsOptionalString());
  switch (format) {
    case AdFormat::Banner:
      // The instance may be nested: [A, [B, C]] becomes a waterfall of A and an inner waterfall of
      // B and C.
      return std::make_unique<BannerConfig>(BannerInstance::Parse(node.Require("instance"), format));
    case AdFormat::Rectangle:
      return std::make_unique<RectangleConfig>(BannerInstance::Parse(node.Require("instance"), format));
    case AdFormat::AppOpen: {
      // Read in its own statement because C++ leaves the evaluation order of call arguments open;
      // this way a bad interval is reported before a bad instance.
      auto interval = Interval(node);
      return std::make_unique<AppOpenConfig>(interval, FullScreenInstance::Parse(node.Require("instance"), format));
    }
    case AdFormat::Interstitial: {
      auto interval = Interval(node);
      return std::make_unique<InterstitialConfig>(interval,
                                                  FullScreenInstance::Parse(node.Require("instance"), format));
    }
    case AdFormat::RewardedInterstitial: {
      auto interval = Interval(node);
      return std::make_unique<RewardedInterstitialConfig>(interval,
                                                          FullScreenInstance::Parse(node.Require("instance"), format));
    }
    // Takes no interval, so that key is not looked at in such an entry.
    case AdFormat::Rewarded:
      return std::make_unique<RewardedConfig>(FullScreenInstance::Parse(node.Require("instance"), format));
    default:
      return std::make_unique<NullAdConfig>();
  }
}

}  // namespace Vell::Internal
