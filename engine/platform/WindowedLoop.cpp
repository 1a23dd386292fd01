#include "engine/platform/WindowedLoop.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Pacing when the driver gives no vsync, so an idle game does not spin a core.
constexpr double kUnsyncedFrameSeconds = 1.0 / 60.0;
}  // namespace

WindowedLoop::WindowedLoop(WindowedOptions options) : _options(std::move(options)) {}

// The renderer's textures go before the window that owns them.
WindowedLoop::~WindowedLoop() { _renderer.reset(); }

WindowedResult WindowedLoop::Run(World& world) {
  WindowedResult result;
  if (!_window.Open(_options.window, result.error)) {
    result.ok = false;
    return result;
  }
  _renderer = std::make_unique<Renderer>(_window.renderer());
  _inputSource.OpenConnectedControllers();
  _focused = true;
  _minimised = false;
  _paused = false;

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool running = true;
  while (running && !world.QuitRequested() && (_options.maxFrames < 0 || result.frames < _options.maxFrames)) {
    SDL_Event event;
    // What the window reports now reaches the coming frame, whose clock is at least this.
    if (_options.recorder) _options.recorder->BeginFrame(world.time().realtimeSinceStartup);
    while (running && SDL_PollEvent(&event)) running = Handle(event, world);
    if (!running) break;

    const Uint64 now = SDL_GetPerformanceCounter();
    // Real time as measured; the world caps what reaches game time, as it does for any long frame.
    const double dt = static_cast<double>(now - last) / frequency;
    last = now;
    if (_options.script && _options.script->FeedDue(world.time().realtimeSinceStartup + dt, world.input())) {
      world.RequestQuit();
    }

    int width = 0;
    int height = 0;
    _window.OutputSize(width, height);
    Screen::SetSize(width, height);

    world.Frame(dt);
    ++result.frames;
    _renderer->Render(world);
    _window.Present();

    if (!_window.HasVsync()) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      if (spent < kUnsyncedFrameSeconds) SDL_Delay(static_cast<Uint32>((kUnsyncedFrameSeconds - spent) * 1000.0));
    }
  }

  if (!_options.screenshotPath.empty()) {
    // Drawn again from the final state: after a present the back buffer's content is undefined.
    _renderer->Render(world);
    std::string error;
    if (!_renderer->SaveScreenshot(_options.screenshotPath, error)) {
      result.ok = false;
      result.error = "screenshot: " + error;
    }
  }
  _window.WindowedSize(result.windowWidth, result.windowHeight);
  result.fullscreen = _window.Fullscreen();
  world.NotifyApplicationQuit();
  _renderer.reset();
  return result;
}

bool WindowedLoop::Handle(const SDL_Event& event, World& world) {
  if (event.type == SDL_QUIT) return false;
  if (event.type == SDL_WINDOWEVENT) {
    if (event.window.windowID != _window.Id()) return true;
    switch (event.window.event) {
      case SDL_WINDOWEVENT_CLOSE:
        return false;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        _focused = false;
        // Keys let go while another window has the keyboard never reach us.
        world.input().ReleaseAll();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        _focused = true;
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        _minimised = true;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        _minimised = false;
        break;
      default:
        break;
    }
    UpdatePause(world);
    return true;
  }
  // F1 belongs to the window, not to the game: it switches the debug overlay.
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) {
    _renderer->CycleOverlayMode();
    return true;
  }
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
    _window.ToggleFullscreen();
    return true;
  }
  _inputSource.Handle(event, world.input());
  return true;
}

void WindowedLoop::UpdatePause(World& world) {
  const bool paused = !_focused || _minimised;
  if (paused == _paused) return;
  _paused = paused;
  world.NotifyApplicationPause(paused);
}

}  // namespace engine
