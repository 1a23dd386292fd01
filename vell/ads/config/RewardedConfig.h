#pragma once

#include "vell/ads/config/FullScreenFormatConfig.h"

namespace Vell::Internal {

// Rewarded ads have no interval of their own: the configuration's is never read.
class RewardedConfig : public FullScreenFormatConfig {
 public:
  explicit RewardedConfig(std::unique_ptr<IAdInstanceConfig<IFullScreenAd>> instance)
      : FullScreenFormatConfig(0, std::move(instance)) {}
  AdFormat Format() const override { return AdFormat::Rewarded; }
};

}  // namespace Vell::Internal
