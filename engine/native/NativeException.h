#pragma once

#include <stdexcept>

namespace engine {

// A failure on the native side of the seam: a class or method that does not exist, an argument of the
// wrong kind, or an error the native code raised. The caller sees it as an ordinary exception.
class NativeException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
