#pragma once

namespace engine {

// The size of what the player looks at, in pixels: the window's drawable area in windowed runs, a
// fixed 1280×720 in headless runs (so scripted taps and UI layout mean the same in both).
class Screen {
 public:
  static int width();
  static int height();
  // Set by the windowed loop whenever the window's size changes.
  static void SetSize(int width, int height);
};

}  // namespace engine
