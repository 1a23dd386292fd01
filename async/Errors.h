#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace async {

// Raised into the awaiter of a cancelled task. Fire-and-forget reporting treats it as a normal end.
class TaskCanceledException : public std::runtime_error {
 public:
  TaskCanceledException() : std::runtime_error("A task was canceled.") {}
};

// Where errors nobody awaited end up: the message and a second line with what is known of where the
// error came from (the exception's type). The engine points this at its console log.
using ErrorReporter = std::function<void(const std::string& message, const std::string& trace)>;

void SetErrorReporter(ErrorReporter reporter);
void ReportError(std::exception_ptr error);

// Whether an error is a cancellation, which callers that only report faults pass over.
bool IsCancellation(const std::exception_ptr& error);

// The text of an exception and the name of its type, for logs.
std::string DescribeError(std::exception_ptr error);
std::string ErrorTypeName(std::exception_ptr error);

}  // namespace async
