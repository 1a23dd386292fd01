#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/SdlInputSource.h"
#include "engine/platform/SdlWindow.h"

namespace engine {

class InputScript;
class InputRecorder;
class Renderer;
class World;

struct WindowedOptions {
  SdlWindow::Settings window;
  std::int64_t maxFrames = -1;        // -1: until the window closes or the game quits
  InputScript* script = nullptr;      // optional timed input, fed on the real clock
  InputRecorder* recorder = nullptr;  // optional; told each frame's clock (the world's input feeds it)
  std::string screenshotPath;         // when set, the last frame is written there as PNG
};

struct WindowedResult {
  std::int64_t frames = 0;
  bool ok = true;
  std::string error;  // why the window did not open or the screenshot was not written
  // How the window was left: its size out of full screen, and whether it was full screen.
  int windowWidth = 0;
  int windowHeight = 0;
  bool fullscreen = false;
};

// The game loop of a windowed run: events, the real clock, one world frame, drawing, present (with
// vsync, or paced to 60 frames a second without it).
//
// Application notices: losing focus or being minimised pauses (World::NotifyApplicationPause(true)),
// coming back resumes (false), each change once. Closing the window, the game quitting
// (Application::Quit), the script's quit line or the frame limit end the run; the quit notice goes out
// once, after the screenshot.
class WindowedLoop {
 public:
  explicit WindowedLoop(WindowedOptions options);
  ~WindowedLoop();
  WindowedLoop(const WindowedLoop&) = delete;
  WindowedLoop& operator=(const WindowedLoop&) = delete;

  WindowedResult Run(World& world);

  // Valid while Run is running (for tools and tests that talk to the window).
  std::uint32_t WindowId() const { return _window.Id(); }
  Renderer* renderer() const { return _renderer.get(); }
  bool Paused() const { return _paused; }

 private:
  // Returns false when the event ends the run.
  bool Handle(const SDL_Event& event, World& world);
  void UpdatePause(World& world);

  WindowedOptions _options;
  SdlWindow _window;
  SdlInputSource _inputSource;
  std::unique_ptr<Renderer> _renderer;
  bool _focused = true;
  bool _minimised = false;
  bool _paused = false;
};

}  // namespace engine
