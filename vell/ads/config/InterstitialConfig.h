/*
 * Ties the shared full-screen entry to the interstitial format, the value AdConfigManager matches
 * on.
 */
#pragma once

#include "vell/ads/config/FullScreenFormatConfig.h"

namespace Vell::Internal {

class InterstitialConfig : public FullScreenFormatConfig {
 public:
  using FullScreenFormatConfig::FullScreenFormatConfig;
  AdFormat Format() const override { return AdFormat::Interstitial; }
};

}  // namespace Vell::Internal
