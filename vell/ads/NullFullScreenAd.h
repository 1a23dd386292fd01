#pragma once

#include "vell/ads/IFullScreenAd.h"
#include "vell/ads/NullAd.h"

namespace Vell {

class NullFullScreenAd : public NullAd, public virtual IFullScreenAd {
 public:
  // Already finished with Failed.
  async::Task<AdResult> Show() override;
};

}  // namespace Vell
