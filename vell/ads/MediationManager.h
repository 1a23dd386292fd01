#pragma once

#include <memory>

#include "vell/ads/AdResult.h"
#include "vell/ads/IAsyncHelper.h"

namespace Vell {

// Holds the one display slot all networks share: at most one full-screen ad of any network shows at
// a time.
class MediationManager {
 public:
  static MediationManager& Instance();

  const std::shared_ptr<Internal::IAsyncHelper<AdResult>>& AdDisplayer() const { return _adDisplayer; }

  // A fresh slot, for tests that start the library over; a show still pending is dropped.
  static void Reset();

 private:
  MediationManager();
  std::shared_ptr<Internal::IAsyncHelper<AdResult>> _adDisplayer;
};

}  // namespace Vell
