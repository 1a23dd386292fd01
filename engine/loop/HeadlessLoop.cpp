#include "engine/loop/HeadlessLoop.h"

#include "engine/core/World.h"

namespace engine {

std::int64_t RunHeadless(World& world, const HeadlessOptions& options) {
  std::int64_t frames = 0;
  while (!world.QuitRequested() && (options.maxFrames < 0 || frames < options.maxFrames)) {
    world.Frame(options.frameStep);
    ++frames;
  }
  world.NotifyApplicationQuit();
  return frames;
}

}  // namespace engine
