#pragma once

#include "vell/ads/model/IFullScreenAd.h"
#include "vell/ads/null/NullAd.h"

namespace Vell {

class NullFullScreenAd : public NullAd, public virtual IFullScreenAd {
 public:
  // Already finished with Failed.
  async::Task<AdResult> Show() override;
};

}  // namespace Vell
