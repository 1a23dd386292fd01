/*
 * Log levels, in the numbering that Adjust::Initialize puts in its request.
 */
#pragma once

#include <cstdint>

namespace Vell {

enum class AdjustLogLevel : std::int32_t {
  Verbose = 0,
  Debug = 1,
  Info = 2,
  Warn = 3,
  Error = 4,
  Assert = 5,
  Suppress = 6
};

}  // namespace Vell
