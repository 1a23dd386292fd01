/*
 * Makes SDL use its offscreen video driver through the environment, which SDL reads when video
 * starts.
 */
#include "tests/support/DriverLeaksIgnored.h"

#include <cstdlib>

namespace testsupport {

void UseOffscreenVideoWithoutADisplay() {
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
}

}  // namespace testsupport
