#pragma once

#include <cstdint>

namespace Grimwick {

// Where the loading screen leads next.
enum class GameFlow : std::int32_t { SceneLoading = 0, SceneHome = 1, SceneGamePlay = 2 };

}  // namespace Grimwick
