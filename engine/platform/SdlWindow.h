#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// The game's window and its SDL renderer. Owns SDL's video, events and game-controller subsystems
// for as long as it lives, so a headless run never touches them.
class SdlWindow {
 public:
  struct Settings {
    std::string title = "Grimwick";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool fullscreen = false;  // the desktop's size, without changing the display's mode
  };

  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False with the reason in `error` when there is no display or no renderer.
  bool Open(const Settings& settings, std::string& error);
  bool IsOpen() const { return _renderer != nullptr; }

  SDL_Window* window() const { return _window; }
  SDL_Renderer* renderer() const { return _renderer; }
  std::uint32_t Id() const;
  // The drawable size in pixels (may differ from the window size on high-density screens).
  void OutputSize(int& width, int& height) const;
  bool HasVsync() const { return _vsync; }
  // Switches between full screen and the window it was (F11).
  void ToggleFullscreen();
  bool Fullscreen() const;
  // The window's size in screen units when it is not full screen (what to open with next time).
  void WindowedSize(int& width, int& height) const;
  void Present();

 private:
  void Close();

  std::uint32_t _subsystems = 0;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  bool _vsync = false;
  int _windowedWidth = 0;
  int _windowedHeight = 0;
};

}  // namespace engine
