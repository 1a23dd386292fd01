#pragma once

#include "vell/ads/plugins/UnityAds/UnityFullScreenAd.h"

namespace Vell::Internal {

// Completed only when the close says the reward was earned.
class UnityRewardedAd : public UnityFullScreenAd {
 public:
  using UnityFullScreenAd::UnityFullScreenAd;
  void OnClosed(bool rewarded) override {
    ResolveShow(rewarded ? AdResult::Completed : AdResult::Canceled, "OnClosed");
  }
};

}  // namespace Vell::Internal
