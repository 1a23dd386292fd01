#pragma once

#include <stdexcept>

namespace Vell {

// A reply of the host that should have been a number and is not.
class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Vell
