#pragma once

#include "async/Task.h"
#include "vell/core/SourceLocation.h"
#include "vell/core/Utils.h"

namespace Grimwick {

// The game's single way to start a task without awaiting it: the services library's NoAwait, which
// reports a failure as two error lines instead of letting it vanish.
template <class T>
void NoAwait(const async::Task<T>& task, Vell::SourceLocation where = Vell::SourceLocation::current()) {
  Vell::Utils::NoAwait(task, where);
}

}  // namespace Grimwick
