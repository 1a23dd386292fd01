/*
 * Ties the shared full-screen entry to the app-open format, the value AdConfigManager matches on.
 */
#pragma once

#include "vell/ads/config/FullScreenFormatConfig.h"

namespace Vell::Internal {

class AppOpenConfig : public FullScreenFormatConfig {
 public:
  using FullScreenFormatConfig::FullScreenFormatConfig;
  AdFormat Format() const override { return AdFormat::AppOpen; }
};

}  // namespace Vell::Internal
