#pragma once

#include <memory>

#include "vell/ads/config/ConfigNode.h"
#include "vell/ads/config/IAdConfig.h"

namespace Vell::Internal {

class AdConfig {
 public:
  // One object of "ads".
  static std::unique_ptr<IAdConfig> Parse(const ConfigNode& node);
};

}  // namespace Vell::Internal
