#pragma once

#include <cstdint>

namespace Grimwick::UI {

// Which stack of open screens a screen belongs to.
enum class UiCategory : std::int32_t { Scene = 0, Popup = 1 };

}  // namespace Grimwick::UI
