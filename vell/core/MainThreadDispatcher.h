#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "vell/core/IDispatcher.h"

namespace Vell {

namespace Internal {
class ActionQueue;
}

// The engine component that runs handed-over actions: every frame's Update drains the queue, each
// action in its own guarded step, so a failing action is reported and ends alone. It sits on the
// persistent object "Vellkit Main Thread Dispatcher".
class MainThreadDispatcher : public engine::Behaviour, public IDispatcher {
 public:
  static constexpr const char* kObjectName = "Vellkit Main Thread Dispatcher";

  MainThreadDispatcher();

  void Dispatch(Action action) override;
  void Update() override;

  // The queue itself, which outlives the component: host threads hold it, never the component.
  const std::shared_ptr<Internal::ActionQueue>& Actions() const { return _actions; }

 private:
  std::shared_ptr<Internal::ActionQueue> _actions;
};

}  // namespace Vell
