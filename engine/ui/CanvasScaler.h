#pragma once

#include "engine/core/Math.h"

namespace engine {

// Screens are laid out in reference units of a 1280 × 720 landscape phone and scaled to the window by
// the smaller of the two ratios, so a layout that fits the reference fits any window; anchors then push
// edge controls out to the edges of wider or taller windows.
class CanvasScaler {
 public:
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  // Pixels per reference unit for the current screen size.
  static float Factor();
  // The whole screen in pixels.
  static Rect ScreenRect();
};

}  // namespace engine
