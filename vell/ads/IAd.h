#pragma once

#include "async/Task.h"
#include "vell/ads/AdObserver.h"
#include "vell/core/IObserverManager.h"

namespace Vell {

class IAd : public virtual IObserverManager<AdObserver> {
 public:
  virtual bool IsLoaded() = 0;
  // True when an ad is ready afterwards.
  virtual async::Task<bool> Load() = 0;
};

}  // namespace Vell
