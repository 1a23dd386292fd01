#include "game/bot/ButtonPresser.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Grimwick::Bot {

namespace {

using engine::KeyCode;

// Frames between two keys: a key pressed and let go in one frame is seen over two.
constexpr std::int32_t kKeyGap = 2;

engine::Vector2 Centre(const engine::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

KeyCode MoveKey(ButtonPresser::Way way, float dx, float dy, bool horizontal) {
  const bool pad = way == ButtonPresser::Way::Gamepad;
  if (horizontal) {
    if (dx < 0) return pad ? KeyCode::GamepadDPadLeft : KeyCode::LeftArrow;
    return pad ? KeyCode::GamepadDPadRight : KeyCode::RightArrow;
  }
  if (dy < 0) return pad ? KeyCode::GamepadDPadUp : KeyCode::UpArrow;
  return pad ? KeyCode::GamepadDPadDown : KeyCode::DownArrow;
}

}  // namespace

engine::Button* ButtonPresser::Find(std::string_view name) {
  // Later buttons came up later and are drawn over earlier ones of the same name.
  const auto& live = engine::Button::Live();
  for (auto it = live.rbegin(); it != live.rend(); ++it) {
    if ((*it)->gameObject()->name() == name && (*it)->interactable && engine::EventSystem::Reachable(*it)) return *it;
  }
  return nullptr;
}

void ButtonPresser::Release(engine::Input& input) {
  // A click left half-way (the button went away, or the bot turned to another) lets go off target.
  if (_pointerDown && !_pressedThisFrame) {
    input.FeedPointerButton(false, _pointerAt);
    _pointerDown = false;
  }
  _pressedThisFrame = false;
  if (_wait > 0) --_wait;
}

void ButtonPresser::Tap(engine::Input& input, KeyCode key) {
  input.FeedKey(key, true);
  input.FeedKey(key, false);
  _wait = kKeyGap;
}

bool ButtonPresser::Steer(engine::Input& input, engine::Button& target) {
  engine::EventSystem* events = engine::EventSystem::Find();
  engine::Button* focused = events ? events->Focused() : nullptr;
  if (focused == &target) return true;
  if (_wait > 0) return false;
  _stuck = focused && _lastFocus == focused ? _stuck + 1 : 0;
  _lastFocus = focused;
  if (!focused) {
    // The first move only shows the focus, wherever it lands.
    Tap(input, MoveKey(_way, 1, 0, true));
    return false;
  }
  const engine::Vector2 from = Centre(focused->ScreenRect());
  const engine::Vector2 to = Centre(target.ScreenRect());
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const bool horizontal = std::fabs(dx) >= std::fabs(dy);
  // Straight toward the target first; when that leaves the focus where it was (a hidden focus shown,
  // or nothing further that way) the other axis, then Tab, which goes round every button.
  switch (_stuck % 3) {
    case 0:
      Tap(input, MoveKey(_way, dx, dy, horizontal));
      break;
    case 1:
      Tap(input, MoveKey(_way, dx, dy, !horizontal));
      break;
    default:
      // A gamepad has no Tab: back the other way round instead.
      Tap(input, _way == Way::Gamepad ? MoveKey(_way, -dx, -dy, horizontal) : KeyCode::Tab);
      break;
  }
  return false;
}

bool ButtonPresser::Press(engine::Input& input, std::string_view name) {
  engine::Button* button = Find(name);
  if (!button) return false;
  if (_target.Get() != button) {
    _target = button;
    _stuck = 0;
    _lastFocus = nullptr;
  }
  const engine::Vector2 centre = Centre(button->ScreenRect());
  if (_way == Way::Mouse) {
    _pressedThisFrame = true;
    if (!_pointerDown) {
      input.FeedPointerMove(centre);
      input.FeedPointerButton(true, centre);
      _pointerAt = centre;
      _pointerDown = true;
      return false;
    }
    // The click is the release on the button, as the window's mouse makes it.
    input.FeedPointerButton(false, centre);
    input.FeedTap(centre);
    _pointerDown = false;
    _target = nullptr;
    return true;
  }
  if (!Steer(input, *button) || _wait > 0) return false;
  Tap(input, _way == Way::Gamepad ? KeyCode::GamepadA : KeyCode::Enter);
  _target = nullptr;
  return true;
}

}  // namespace Grimwick::Bot
