#pragma once

#include "async/Forget.h"
#include "async/Task.h"

namespace Grimwick {

// The game's single way to start a task without awaiting it: a failure is reported, never lost.
// When the services library arrives this forwards to its Utils.NoAwait, so every caller moves at once.
template <class T>
void NoAwait(const async::Task<T>& task) {
  async::Forget(task);
}

}  // namespace Grimwick
