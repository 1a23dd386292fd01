#pragma once

#include "async/Task.h"
#include "vell/ads/model/AdObserver.h"
#include "vell/core/IObserverManager.h"

namespace Vell {

// One ad object of a stack: a network unit, or a layer that wraps others and adds one rule.
// Main thread only. A layer relays its inner ads' events to its own observers. Whoever holds an ad
// shares it (shared_ptr): a layer keeps its inner ads alive, never the other way round.
class IAd : public virtual IObserverManager<AdObserver> {
 public:
  // Whether an ad is ready to show now. Cheap, no waiting; layers may answer from their own flag.
  virtual bool IsLoaded() = 0;
  // Starts a load, or joins the one under way. True when an ad is ready afterwards. Nothing loaded and
  // nothing loadable (a null ad, a unit still throttled): false at once, without reaching a network.
  // A network's load error ends as false (reported through OnLoadResult); only a call the bridge
  // refuses faults the task.
  virtual async::Task<bool> Load() = 0;
};

}  // namespace Vell
