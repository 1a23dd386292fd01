/*
 * Passes the instance's ad and the interval, converted to float seconds, to AdChain's full-screen
 * wrapping.
 */
#include "vell/ads/config/FullScreenFormatConfig.h"

#include "vell/ads/AdChain.h"

namespace Vell::Internal {

std::shared_ptr<IAd> FullScreenFormatConfig::CreateAd(NetworkConfigManager& manager) {
  return AdChain::MakeFullScreenFormat(_instance->CreateAd(manager), static_cast<float>(_interval));
}

}  // namespace Vell::Internal
