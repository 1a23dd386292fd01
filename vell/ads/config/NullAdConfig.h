#pragma once

#include "vell/ads/config/IAdConfig.h"
#include "vell/ads/null/NullAd.h"

namespace Vell::Internal {

// An entry of a format the library does not know.
class NullAdConfig : public IAdConfig {
 public:
  AdFormat Format() const override { return AdFormat::Null; }
  std::shared_ptr<IAd> CreateAd(NetworkConfigManager&) override { return std::make_shared<NullAd>(); }
};

}  // namespace Vell::Internal
