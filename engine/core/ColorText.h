#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// "#rrggbb" or "#rrggbbaa" (hex, either case) as a colour; false, leaving `color` alone, for anything else.
bool ParseHexColor(std::string_view text, Color& color);

}  // namespace engine
