#pragma once

#include <memory>

#include "vell/ads/config/IAdConfig.h"
#include "vell/ads/config/IAdInstanceConfig.h"
#include "vell/ads/model/IBannerAd.h"

namespace Vell::Internal {

// What the banner and rectangle entries share: their instance inside the screen-coordinate layer.
class BannerFormatConfig : public IAdConfig {
 public:
  explicit BannerFormatConfig(std::unique_ptr<IAdInstanceConfig<IBannerAd>> instance)
      : _instance(std::move(instance)) {}
  std::shared_ptr<IAd> CreateAd(NetworkConfigManager& manager) override;

 private:
  std::unique_ptr<IAdInstanceConfig<IBannerAd>> _instance;
};

}  // namespace Vell::Internal
