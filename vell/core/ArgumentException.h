#pragma once

#include <stdexcept>

namespace Vell {

// A caller handed the library an argument it cannot accept (a tag registered twice, a tag nobody
// registered). The text says which.
class ArgumentException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

}  // namespace Vell
