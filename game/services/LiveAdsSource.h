#pragma once

#include "vell/ads/debug/AdsTestSuite.h"

namespace Grimwick::Manager {

// What the ads debugger and test suite inspect: the ads manager of the registered facade (none until
// the facade has its configuration), its units shown through the facade so game time stands still
// behind them.
class LiveAdsSource {
 public:
  LiveAdsSource() = delete;
  static Vell::AdsTestSuite::Source Make();
};

}  // namespace Grimwick::Manager
