/*
 * Inspects captured exceptions by rethrowing them and catching them again, and sends errors to one
 * process-wide reporter. ReportError builds its two texts from the other helpers, and standard
 * error stands in while no reporter is set.
 */
#include "async/Errors.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace async {

namespace {
// A function-local static exists from its first use, so a reporter can be set even during static
// initialisation.
ErrorReporter& Reporter() {
  static ErrorReporter reporter;
  return reporter;
}
}  // namespace

void SetErrorReporter(ErrorReporter reporter) { Reporter() = std::move(reporter); }

// Also true for types derived from TaskCanceledException; a null pointer is not a cancellation.
bool IsCancellation(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const TaskCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

std::string DescribeError(std::exception_ptr error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

std::string ErrorTypeName(std::exception_ptr error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (...) {
    // Gives the type of the exception being handled, so it has to be asked inside the catch block.
    // It works for thrown values that are not std::exception too.
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) return "unknown";
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as the deleter. If demangling
    // fails, the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type->name());
  }
}

void ReportError(std::exception_ptr error) {
  std::string message = DescribeError(error);
  std::string trace = "  at " + ErrorTypeName(error);
  // An empty std::function tests false; calling it would throw.
  if (Reporter()) {
    Reporter()(message, trace);
  } else {
    std::fprintf(stderr, "%s\n%s\n", message.c_str(), trace.c_str());
  }
}

}  // namespace async
