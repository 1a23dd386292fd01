#pragma once

#include <cstdint>

namespace engine {

// Every key and button the game can ask about, keyboard and gamepad alike, so game code never cares
// which device a press came from. Kept dense: the input state is a flat array indexed by it.
enum class KeyCode : std::uint8_t {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  Space, Enter, Escape, Tab, Backspace,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Mouse0, Mouse1, Mouse2,
  GamepadA, GamepadB, GamepadX, GamepadY,
  GamepadLeftShoulder, GamepadRightShoulder,
  GamepadStart, GamepadBack,
  GamepadLeftStick, GamepadRightStick,
  GamepadDPadUp, GamepadDPadDown, GamepadDPadLeft, GamepadDPadRight,
  Minus,
  // A notch of the mouse wheel: a press and release together, as a quick key tap.
  WheelUp, WheelDown,
  Count
};

constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Count);

}  // namespace engine
