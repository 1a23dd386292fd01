#pragma once

#include <stdexcept>

namespace Grimwick {

// A required object (a service, a handler) is not there.
class NullReferenceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Grimwick
