/*
 * Hands the request to the entry that matches the format, together with the network manager all
 * entries share.
 */
#include "vell/ads/config/AdConfigManager.h"

#include "vell/ads/null/NullAd.h"

namespace Vell::Internal {

std::shared_ptr<IAd> AdConfigManager::CreateAd(AdFormat format) {
  for (const auto& entry : _ads) {
    if (entry->Format() == format) return entry->CreateAd(*_manager);
  }
  return std::make_shared<NullAd>();
}

}  // namespace Vell::Internal
