#pragma once

#include <string>

#include "vell/core/ArgumentException.h"

namespace Vell {

// A configured ad unit yielded no ad: its network has no entry, the host refused it, or it is of the
// wrong kind for its format.
class NoAdException : public ArgumentException {
 public:
  using ArgumentException::ArgumentException;

  static void ThrowIfNull(const void* ad, const char* wrapper) {
    if (!ad) throw NoAdException(std::string(wrapper) + ": the configured instance yields no ad");
  }
};

}  // namespace Vell
