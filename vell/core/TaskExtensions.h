#pragma once

#include <exception>
#include <string>

#include "async/Errors.h"
#include "async/Task.h"
#include "vell/core/SourceLocation.h"

namespace Vell {

// Lets a task run on unawaited. Should it fail, the engine console gets two error lines: the error's
// message, then what stands in for a stack trace here, the error's type and where the task was let go.
// Success and cancellation say nothing; nothing is ever rethrown.
class TaskExtensions {
 public:
  template <class T>
  static void Forget(const async::Task<T>& task, SourceLocation where = SourceLocation::current()) {
    if (!task.IsValid()) return;
    // The place is only spelled out for a failure: most forgotten tasks succeed, and its text cost
    // several allocations each time.
    task.OnCompleted([task, where] {
      if (task.IsFaulted()) LogFailure(task.Error(), Place(where));
    });
  }

  // The two error lines for a failure; cancellations write nothing.
  static void LogFailure(const std::exception_ptr& error, const std::string& place);
  static std::string Place(const SourceLocation& where);
};

}  // namespace Vell
