/*
 * Severities in rising order, so two levels can be compared directly.
 */
#pragma once

#include <cstdint>

namespace Vell {

enum class LogLevel : std::int32_t { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4 };

}  // namespace Vell
