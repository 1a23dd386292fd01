/*
 * Attribution environments, sent to the host as these numbers.
 */
#pragma once

#include <cstdint>

namespace Vell {

enum class AdjustEnvironment : std::int32_t { Sandbox = 0, Production = 1 };

}  // namespace Vell
