#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"

namespace engine {
class Input;
}

namespace Grimwick::Bot {

// Presses a screen button the way a player does, through the input layer only: a click on the
// button's rectangle, or the visible focus moved onto it with the arrows (or the d-pad) and then Enter
// (or A). It looks at the screen as a player does (which buttons are up, where, which one has the
// focus) and never calls into a screen. One press takes a few frames; feed it every frame.
class ButtonPresser {
 public:
  enum class Way { Mouse, Keyboard, Gamepad };

  explicit ButtonPresser(Way way = Way::Mouse) : _way(way) {}

  // The top-most button of that name a tap can reach now, or null.
  static engine::Button* Find(std::string_view name);

  // Feeds this frame's part of pressing `name`; true on the frame the press went in (the click or the
  // confirm key). Pressing another name, or none for a frame, starts over.
  bool Press(engine::Input& input, std::string_view name);
  // Lets go of what was pressed on the last frame; call first on every frame.
  void Release(engine::Input& input);

  Way way() const { return _way; }

 private:
  // One step of the focus toward `target`: true once it is there.
  bool Steer(engine::Input& input, engine::Button& target);
  void Tap(engine::Input& input, engine::KeyCode key);

  Way _way;
  engine::Ref<engine::Button> _target;
  engine::Ref<engine::Button> _lastFocus;  // where the focus was before the last move
  bool _pointerDown = false;
  bool _pressedThisFrame = false;
  engine::Vector2 _pointerAt;
  std::int32_t _wait = 0;   // frames left before the next key, so each press is seen on its own
  std::int32_t _stuck = 0;  // moves in a row that left the focus where it was
};

}  // namespace Grimwick::Bot
