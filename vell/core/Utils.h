#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "vell/core/SourceLocation.h"
#include "vell/core/TaskExtensions.h"

namespace Vell {

class Utils {
 public:
  // Starts an asynchronous function without awaiting it: it runs at once up to its first wait, and a
  // failure (even one thrown before any task exists) is logged, never lost and never rethrown.
  template <class F>
  requires std::is_invocable_v<F&>
  static void NoAwait(F&& callable, SourceLocation where = SourceLocation::current()) {
    try {
      auto task = callable();
      TaskExtensions::Forget(task, where);
    } catch (...) {
      TaskExtensions::LogFailure(std::current_exception(), TaskExtensions::Place(where));
    }
  }
  // The same for a task that is already running.
  template <class T>
  static void NoAwait(const async::Task<T>& task, SourceLocation where = SourceLocation::current()) {
    TaskExtensions::Forget(task, where);
  }

  // The wire's booleans: exactly "true" is true; "True", "1" and "" are false.
  static bool ToBool(const std::string& text) { return text == "true"; }
  static std::string ToString(bool value) { return value ? "true" : "false"; }
};

}  // namespace Vell
