/*
 * Adds an awaitable show to the loading contract of IAd.
 */
#pragma once

#include "vell/ads/AdResult.h"
#include "vell/ads/IAd.h"

namespace Vell {

class IFullScreenAd : public virtual IAd {
 public:
  virtual async::Task<AdResult> Show() = 0;
};

}  // namespace Vell
