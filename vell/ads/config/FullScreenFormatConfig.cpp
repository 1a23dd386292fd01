#include "vell/ads/config/FullScreenFormatConfig.h"

#include "vell/ads/fullscreen/GenericAd.h"

namespace Vell::Internal {

std::shared_ptr<IAd> FullScreenFormatConfig::CreateAd(NetworkConfigManager& manager) {
  return std::make_shared<GenericAd>(_instance->CreateAd(manager), static_cast<float>(_interval));
}

}  // namespace Vell::Internal
