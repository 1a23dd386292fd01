/*
 * Picks the null ad by format: banner and rectangle share NullBannerAd, Null gets NullAd, and the
 * remaining formats get NullFullScreenAd; the unit id plays no part.
 */
#include "vell/ads/config/NullNetworkConfig.h"

#include "vell/ads/null/NullAd.h"
#include "vell/ads/null/NullBannerAd.h"
#include "vell/ads/null/NullFullScreenAd.h"

namespace Vell::Internal {

std::shared_ptr<IAd> NullNetworkConfig::CreateAd(AdFormat format, const std::string&) {
  switch (format) {
    case AdFormat::Banner:
    case AdFormat::Rectangle:
      return std::make_shared<NullBannerAd>();
    case AdFormat::Null:
      return std::make_shared<NullAd>();
    default:
      return std::make_shared<NullFullScreenAd>();
  }
}

}  // namespace Vell::Internal
