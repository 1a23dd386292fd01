/*
 * The flag is set before the undo step runs, so a nested Dispose returns at once.
 */
#include "vell/core/ScopeGuard.h"

namespace Vell {

void ScopeGuard::Dispose() {
  if (_disposed) return;
  _disposed = true;
  if (_undoFunction) _undoFunction();
}

}  // namespace Vell
