#pragma once

#include <functional>

namespace Vell {

// An undo step that runs once, on the first Dispose; later calls do nothing.
class ScopeGuard {
 public:
  explicit ScopeGuard(std::function<void()> undoFunction) : _undoFunction(std::move(undoFunction)) {}

  void Dispose();
  bool Disposed() const { return _disposed; }

 private:
  bool _disposed = false;
  std::function<void()> _undoFunction;
};

}  // namespace Vell
