#pragma once

#include <cstdint>
#include <memory>

#include "vell/ads/config/IAdConfig.h"
#include "vell/ads/config/IAdInstanceConfig.h"
#include "vell/ads/model/IFullScreenAd.h"

namespace Vell::Internal {

// What the full-screen entries share: their instance inside the format's generic layer.
class FullScreenFormatConfig : public IAdConfig {
 public:
  // `interval` in seconds.
  FullScreenFormatConfig(std::int32_t interval, std::unique_ptr<IAdInstanceConfig<IFullScreenAd>> instance)
      : _interval(interval), _instance(std::move(instance)) {}
  std::shared_ptr<IAd> CreateAd(NetworkConfigManager& manager) override;
  std::int32_t Interval() const { return _interval; }

 private:
  std::int32_t _interval;
  std::unique_ptr<IAdInstanceConfig<IFullScreenAd>> _instance;
};

}  // namespace Vell::Internal
