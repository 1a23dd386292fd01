#pragma once

#include <memory>

#include "vell/ads/model/IBannerAd.h"
#include "vell/ads/model/IFullScreenAd.h"

namespace Vell {

// What the game holds: one ad object per format, usable at any time, even before the networks start.
class IAdsManager {
 public:
  virtual ~IAdsManager() = default;
  virtual std::shared_ptr<IBannerAd> BannerAd() const = 0;
  virtual std::shared_ptr<IBannerAd> RectangleAd() const = 0;
  virtual std::shared_ptr<IFullScreenAd> InterstitialAd() const = 0;
  virtual std::shared_ptr<IFullScreenAd> RewardedAd() const = 0;
};

}  // namespace Vell
