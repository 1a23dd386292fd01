#pragma once

#include <cstdint>

namespace engine {

class World;

struct HeadlessOptions {
  double frameStep = 1.0 / 60.0;  // virtual seconds per frame
  std::int64_t maxFrames = -1;    // -1: until the game quits
};

// Runs the world on a virtual clock: every frame advances by exactly frameStep, so a run is
// reproducible. Ends after maxFrames or when the game asks to quit, and then delivers the quit notice.
// Returns the number of frames run.
std::int64_t RunHeadless(World& world, const HeadlessOptions& options);

}  // namespace engine
