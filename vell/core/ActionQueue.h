#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "vell/core/IDispatcher.h"

namespace Vell::Internal {

// The dispatcher's FIFO of actions, an Event Queue. Dispatch takes the lock from any thread; Drain
// runs every queued action on the main thread while holding it, so actions queued by the actions
// themselves (re-entrant lock) run in the same drain, and a host thread dispatching meanwhile waits
// for the drain to end. The storage is a ring that only grows, so a steady stream of events allocates
// no queue memory.
class ActionQueue : public IDispatcher {
 public:
  void Dispatch(Action action) override;
  // Runs actions until the queue is empty. An action that throws ends only itself: the error goes to
  // the engine's log and the next action runs. Returns how many ran.
  std::size_t Drain();
  std::size_t Size() const;

 private:
  void Grow();

  mutable std::recursive_mutex _lock;
  std::vector<Action> _ring;
  std::size_t _head = 0;
  std::size_t _count = 0;
};

}  // namespace Vell::Internal
