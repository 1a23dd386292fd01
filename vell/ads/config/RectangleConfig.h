/*
 * Reports the rectangle format; construction and the rest of its behaviour come from
 * BannerFormatConfig unchanged.
 */
#pragma once

#include "vell/ads/config/BannerFormatConfig.h"

namespace Vell::Internal {

class RectangleConfig : public BannerFormatConfig {
 public:
  using BannerFormatConfig::BannerFormatConfig;
  AdFormat Format() const override { return AdFormat::Rectangle; }
};

}  // namespace Vell::Internal
