/*
 * Reports the rewarded interstitial format; the inherited constructors let callers pass an
 * interval, unlike RewardedConfig.
 */
#pragma once

#include "vell/ads/config/FullScreenFormatConfig.h"

namespace Vell::Internal {

class RewardedInterstitialConfig : public FullScreenFormatConfig {
 public:
  using FullScreenFormatConfig::FullScreenFormatConfig;
  AdFormat Format() const override { return AdFormat::RewardedInterstitial; }
};

}  // namespace Vell::Internal
