#pragma once

#include <cstdint>

namespace Grimwick {

// Progress of ServiceLocator::Initialize; it only ever moves forward.
enum class InitializeStatus : std::int32_t { Unknown = 0, Doing = 1, Done = 2 };

}  // namespace Grimwick
