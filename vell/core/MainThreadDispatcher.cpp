/*
 * Dispatch hands an action to the shared queue, and Update, which the engine calls every frame,
 * drains it.
 */
#include "vell/core/MainThreadDispatcher.h"

#include "vell/core/ActionQueue.h"

namespace Vell {

MainThreadDispatcher::MainThreadDispatcher()
    : engine::Behaviour(kUpdate), _actions(std::make_shared<Internal::ActionQueue>()) {}

void MainThreadDispatcher::Dispatch(Action action) { _actions->Dispatch(std::move(action)); }

void MainThreadDispatcher::Update() { _actions->Drain(); }

}  // namespace Vell
