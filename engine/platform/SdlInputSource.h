#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class Input;

// Turns SDL's keyboard, mouse, touch and game-controller events into input events. Keys go by their place on
// the keyboard (scancodes), so WASD works on any layout. A left click is a pointer press and release
// plus a tap where it was released. Controllers: buttons become Gamepad* keys, the left stick drives
// Horizontal/Vertical and the right stick AimX/AimY (up is positive), with a dead zone.
class SdlInputSource {
 public:
  // Sticks within this fraction of their centre read 0; beyond it values are rescaled to reach ±1.
  static constexpr float kDeadZone = 0.2f;

  SdlInputSource() = default;
  ~SdlInputSource();
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  // Opens controllers plugged in before the window came up (others arrive as events).
  void OpenConnectedControllers();
  // Returns true when the event was input (and was fed).
  bool Handle(const SDL_Event& event, Input& input);

  static float StickValue(Sint16 raw);

 private:
  void Open(int deviceIndex);
  void Close(SDL_JoystickID instance);

  std::vector<SDL_GameController*> _controllers;
  // The finger SDL moves the mouse with, as SDL picks it.
  bool _mirroring = false;
  SDL_TouchID _mirroredTouch = 0;
  std::int64_t _mirroredFinger = 0;
};

}  // namespace engine
