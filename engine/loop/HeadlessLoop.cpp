/*
 * Steps a world frame by frame; before each step the optional settle, recorder, script and driver
 * hooks run in that order.
 */
#include "engine/loop/HeadlessLoop.h"

#include "engine/core/World.h"
#include "engine/input/IInputDriver.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"

namespace engine {

std::int64_t RunHeadless(World& world, const HeadlessOptions& options) {
  std::int64_t frames = 0;
  while (!world.QuitRequested() && (options.maxFrames < 0 || frames < options.maxFrames)) {
    const double frameClock = world.time().realtimeSinceStartup + options.frameStep;
    if (options.settle) options.settle();
    // Comes before the script and driver, since their input reaches the recorder through the world
    // and belongs to this frame's clock.
    if (options.recorder) options.recorder->BeginFrame(frameClock);
    if (options.script && options.script->FeedDue(frameClock, world.input())) world.RequestQuit();
    if (options.driver && options.driver->Drive(world.input())) world.RequestQuit();
    world.Frame(options.frameStep);
    ++frames;
  }
  world.NotifyApplicationQuit();
  return frames;
}

}  // namespace engine
