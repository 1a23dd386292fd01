/*
 * Reads the screen size afresh on each call, so a resize needs no update here.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

#include "engine/platform/Screen.h"

namespace engine {

// A 1920 × 1440 window has ratios 1.5 and 2 and gets 1.5; the floor of 0.01 keeps the factor above
// zero.
float CanvasScaler::Factor() {
  const float w = static_cast<float>(Screen::width()) / kReferenceWidth;
  const float h = static_cast<float>(Screen::height()) / kReferenceHeight;
  return std::max(0.01f, std::min(w, h));
}

Rect CanvasScaler::ScreenRect() {
  return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace engine
