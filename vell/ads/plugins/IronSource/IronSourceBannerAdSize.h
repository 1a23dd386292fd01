/*
 * Lists the banner sizes with the numbers they are cast to, and turns each into its name for text
 * output.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Vell {

enum class IronSourceBannerAdSize : std::int32_t { Banner = 0, Large = 1, Rectangle = 2 };

inline std::string ToString(IronSourceBannerAdSize size) {
  switch (size) {
    case IronSourceBannerAdSize::Banner:
      return "Banner";
    case IronSourceBannerAdSize::Large:
      return "Large";
    case IronSourceBannerAdSize::Rectangle:
      return "Rectangle";
  }
  // Reached only by a value cast from outside the enum: 7 gives "7".
  return std::to_string(static_cast<std::int32_t>(size));
}

}  // namespace Vell
