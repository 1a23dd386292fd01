#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

// One thing a source saw: a key going down or up, a stick moving, the pointer moving or clicking, a
// tap, a finger touching, moving or lifting, a script holding a named control. Plain data with names
// already turned into ids, so queueing an event never allocates (the Event Queue pattern: sources
// push, the input layer drains once a frame).
struct InputEvent {
  enum class Type : std::uint8_t {
    KeyDown,
    KeyUp,
    Axis,
    PointerMove,
    PointerDown,
    PointerUp,
    Tap,
    NamedTap,
    Text,
    TouchDown,
    TouchMove,
    TouchUp,
    NamedDrag,
    NamedRelease,
  };

  Type type = Type::KeyDown;
  KeyCode key = KeyCode::None;
  std::uint16_t id = 0;         // axis id (Axis) or control-name id (NamedTap, NamedDrag, NamedRelease)
  float value = 0;              // axis value
  Vector2 position;             // screen pixels (pointer, touch, positional taps); the offset of a NamedDrag
  std::uint32_t codepoint = 0;  // one typed character (Text)
  std::int64_t finger = 0;      // which finger (touch events)
  bool pointer = false;         // TouchDown: the window system moves the pointer with this finger too

  static InputEvent KeyDownEvent(KeyCode k) { return {Type::KeyDown, k, 0, 0, {}}; }
  static InputEvent KeyUpEvent(KeyCode k) { return {Type::KeyUp, k, 0, 0, {}}; }
  static InputEvent AxisEvent(std::uint16_t axis, float v) { return {Type::Axis, KeyCode::None, axis, v, {}}; }
  static InputEvent PointerMoveEvent(Vector2 p) { return {Type::PointerMove, KeyCode::None, 0, 0, p}; }
  static InputEvent PointerDownEvent(Vector2 p) { return {Type::PointerDown, KeyCode::None, 0, 0, p}; }
  static InputEvent PointerUpEvent(Vector2 p) { return {Type::PointerUp, KeyCode::None, 0, 0, p}; }
  static InputEvent TapEvent(Vector2 p) { return {Type::Tap, KeyCode::None, 0, 0, p}; }
  static InputEvent NamedTapEvent(std::uint16_t name) { return {Type::NamedTap, KeyCode::None, name, 0, {}}; }
  static InputEvent TextEvent(std::uint32_t codepoint) { return {Type::Text, KeyCode::None, 0, 0, {}, codepoint}; }
  static InputEvent TouchEvent(Type t, std::int64_t finger, Vector2 p, bool pointer = false) {
    return {t, KeyCode::None, 0, 0, p, 0, finger, pointer};
  }
  static InputEvent NamedDragEvent(std::uint16_t name, Vector2 offset) {
    return {Type::NamedDrag, KeyCode::None, name, 0, offset};
  }
  static InputEvent NamedReleaseEvent(std::uint16_t name) { return {Type::NamedRelease, KeyCode::None, name, 0, {}}; }
};

}  // namespace engine
