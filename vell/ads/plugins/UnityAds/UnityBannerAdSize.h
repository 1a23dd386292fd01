/*
 * Names the one Unity banner size; a value outside the enum prints as its number.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Vell {

enum class UnityBannerAdSize : std::int32_t { Normal = 0 };

inline std::string ToString(UnityBannerAdSize size) {
  return size == UnityBannerAdSize::Normal ? "Normal" : std::to_string(static_cast<std::int32_t>(size));
}

}  // namespace Vell
