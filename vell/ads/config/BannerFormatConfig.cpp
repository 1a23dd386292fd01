/*
 * Builds the configured instance's banner with the given manager and puts it inside a
 * UnityBannerAd.
 */
#include "vell/ads/config/BannerFormatConfig.h"

#include "vell/ads/banner/UnityBannerAd.h"

namespace Vell::Internal {

std::shared_ptr<IAd> BannerFormatConfig::CreateAd(NetworkConfigManager& manager) {
  return std::make_shared<UnityBannerAd>(_instance->CreateAd(manager));
}

}  // namespace Vell::Internal
