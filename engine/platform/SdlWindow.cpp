/*
 * Opens a window with an SDL renderer on it and tears both down again. Open brings up the
 * subsystems, then the window, then a renderer, and undoes the earlier steps through Close if a
 * later one fails. The remaining methods query or drive that pair, and without it they do nothing
 * or report zeros or the remembered windowed size.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

SdlWindow::~SdlWindow() { Close(); }

void SdlWindow::Close() {
  // The renderer draws into the window, so it goes first; the nulls and zero set below make a
  // second Close harmless.
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  _renderer = nullptr;
  _window = nullptr;
  if (_subsystems) SDL_QuitSubSystem(_subsystems);
  _subsystems = 0;
}

bool SdlWindow::Open(const Settings& settings, std::string& error) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Recorded only after success, so Close gives back exactly what was taken.
  _subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  // A machine without controller support still plays with keyboard and mouse.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    _subsystems |= SDL_INIT_GAMECONTROLLER;
  } else {
    Log::Warning(std::string("game controllers are off: ") + SDL_GetError());
  }

  _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                 (settings.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u));
  // Remembered even when opening full screen: a 1280x720 request then still reports 1280x720 from
  // WindowedSize.
  _windowedWidth = settings.width;
  _windowedHeight = settings.height;
  if (!_window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  // Best first; software drawing still works on a machine without a GPU (and offscreen).
  const Uint32 vsync = settings.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
  // Without vsync the middle entry is 0, which lets SDL pick any driver.
  const Uint32 attempts[] = {SDL_RENDERER_ACCELERATED | vsync, vsync, SDL_RENDERER_SOFTWARE};
  for (Uint32 flags : attempts) {
    _renderer = SDL_CreateRenderer(_window, -1, flags);
    if (_renderer) break;
  }
  if (!_renderer) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_RendererInfo info;
  // Asks the renderer itself, since the software fallback drops the vsync request; WindowedLoop
  // paces frames by this answer.
  _vsync = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return true;
}

std::uint32_t SdlWindow::Id() const { return _window ? SDL_GetWindowID(_window) : 0; }

void SdlWindow::OutputSize(int& width, int& height) const {
  width = 0;
  height = 0;
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &width, &height);
}

bool SdlWindow::Fullscreen() const {
  return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::ToggleFullscreen() {
  if (!_window) return;
  const bool going = !Fullscreen();
  // Must be read before the switch, afterwards the size would be the desktop's.
  if (going) SDL_GetWindowSize(_window, &_windowedWidth, &_windowedHeight);
  if (SDL_SetWindowFullscreen(_window, going ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
}

void SdlWindow::WindowedSize(int& width, int& height) const {
  width = _windowedWidth;
  height = _windowedHeight;
  if (_window && !Fullscreen()) SDL_GetWindowSize(_window, &width, &height);
}

void SdlWindow::Present() {
  if (_renderer) SDL_RenderPresent(_renderer);
}

}  // namespace engine
