#pragma once

#include <memory>
#include <vector>

#include "vell/ads/config/IAdInstanceConfig.h"

namespace Vell::Internal {

// Units in priority order, each itself a unit or a waterfall, collected into a multi ad.
template <class T, class Multi>
class WaterfallInstanceConfig : public IAdInstanceConfig<T> {
 public:
  explicit WaterfallInstanceConfig(std::vector<std::unique_ptr<IAdInstanceConfig<T>>> instances)
      : _instances(std::move(instances)) {}

  std::shared_ptr<T> CreateAd(NetworkConfigManager& manager) override {
    auto multi = std::make_shared<Multi>();
    for (const auto& instance : _instances) multi->AddItem(instance->CreateAd(manager));
    return multi;
  }

 private:
  std::vector<std::unique_ptr<IAdInstanceConfig<T>>> _instances;
};

}  // namespace Vell::Internal
