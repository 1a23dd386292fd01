/*
 * Ties the shared banner entry to the banner format, which AdConfigManager matches on.
 */
#pragma once

#include "vell/ads/config/BannerFormatConfig.h"

namespace Vell::Internal {

class BannerConfig : public BannerFormatConfig {
 public:
  using BannerFormatConfig::BannerFormatConfig;
  AdFormat Format() const override { return AdFormat::Banner; }
};

}  // namespace Vell::Internal
