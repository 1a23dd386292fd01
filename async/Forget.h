#pragma once

#include "async/Task.h"

namespace async {

// Lets a task run on without anyone awaiting it; if it fails, its error goes to the error reporter
// (two lines: the message, then where it came from). Success and cancellation say nothing.
template <class T>
void Forget(const Task<T>& task) {
  if (!task.IsValid()) return;
  task.OnCompleted([task] {
    if (task.IsFaulted() && !IsCancellation(task.Error())) ReportError(task.Error());
  });
}

}  // namespace async
