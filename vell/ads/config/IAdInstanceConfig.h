#pragma once

#include <memory>

namespace Vell::Internal {

class NetworkConfigManager;

// Which ad unit(s) a format uses: one unit, or a waterfall of them.
template <class T>
class IAdInstanceConfig {
 public:
  virtual ~IAdInstanceConfig() = default;
  // Null when the unit yields no ad of kind T.
  virtual std::shared_ptr<T> CreateAd(NetworkConfigManager& manager) = 0;
};

}  // namespace Vell::Internal
