#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class IInputDriver;
class InputRecorder;

class World;
class InputScript;

struct HeadlessOptions {
  double frameStep = 1.0 / 60.0;      // virtual seconds per frame
  std::int64_t maxFrames = -1;        // -1: until the game quits
  InputScript* script = nullptr;      // optional timed input, fed on the virtual clock
  InputRecorder* recorder = nullptr;  // optional; told each frame's clock (the world's input feeds it)
  IInputDriver* driver = nullptr;     // optional bot, asked for its inputs before each frame
  // Optional, before each frame: returns once the threads that answer the game (the native host) have
  // delivered everything due by the frame's clock, so how fast they run never changes a run.
  std::function<void()> settle;
};

// Runs the world on a virtual clock: every frame advances by exactly frameStep, so a run is
// reproducible. Script events are fed just before the first frame whose clock reaches their time, so
// the game sees them in that frame. Ends after maxFrames, when the game asks to quit or when the
// script's quit line is reached (that frame still runs), and then delivers the quit notice.
// Opens no window and no audio device. Returns the number of frames run.
std::int64_t RunHeadless(World& world, const HeadlessOptions& options);

}  // namespace engine
