#pragma once

#include "vell/ads/model/IAd.h"
#include "vell/core/ObserverManager.h"

namespace Vell {

// Stands in where the configuration names nothing usable: never loaded, never raises an event.
class NullAd : public ObserverManager<AdObserver>, public virtual IAd {
 public:
  bool IsLoaded() override { return false; }
  // Already finished with false.
  async::Task<bool> Load() override;
};

}  // namespace Vell
