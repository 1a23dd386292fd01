/*
 * Translates SDL events into calls on Input: keys, text, pointer, touches and stick axes. Handle
 * is the entry point; it maps SDL codes to KeyCode, where None means the code is dropped, and
 * scales positions to screen pixels. Two pieces of state last between events: the open controller
 * handles, changed as devices come and go, and the finger that SDL currently mirrors as the mouse.
 */
#include "engine/platform/SdlInputSource.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
// Mouse events come in the window's points; the screen is laid out in the renderer's pixels, of which a
// HiDPI window has more. Without a window (synthesised events) the two are taken to be the same.
Vector2 ScreenPixels(Uint32 windowId, int x, int y) {
  int w = 0;
  int h = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
  // A 1280-point-wide window on a 2560-pixel screen scales x by 2, so 100 becomes 200. An unknown
  // window leaves w at 0, and the scale falls back to 1.
  const float sx = w > 0 && Screen::width() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(w) : 1;
  const float sy = h > 0 && Screen::height() > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(h) : 1;
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// Scancodes name physical key positions, so bindings stay in place whatever the keyboard layout.
// The range cases need KeyCode to keep its letters, Alpha1 to Alpha9 and F1 to F12 consecutive, as
// SDL does: SDL_SCANCODE_C is 2 past A and becomes KeyCode::A + 2.
KeyCode FromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
  }
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
  }
  switch (code) {
    // SDL numbers 0 after 9, outside the range handled above.
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Enter;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_KP_MINUS: return KeyCode::Minus;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

KeyCode FromControllerButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::GamepadA;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::GamepadB;
    case SDL_CONTROLLER_BUTTON_X: return KeyCode::GamepadX;
    case SDL_CONTROLLER_BUTTON_Y: return KeyCode::GamepadY;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::GamepadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::GamepadRightShoulder;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::GamepadStart;
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::GamepadBack;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return KeyCode::GamepadLeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return KeyCode::GamepadRightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::GamepadDPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::GamepadDPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::GamepadDPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::GamepadDPadRight;
    default: return KeyCode::None;
  }
}

// SDL numbers the middle button before the right one, while here right is Mouse1 and middle
// Mouse2, so the values cannot simply be offset. Side buttons give None.
KeyCode FromMouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
    default: return KeyCode::None;
  }
}

}  // namespace

SdlInputSource::~SdlInputSource() {
  // Must run while SDL's controller subsystem is still up, since shutting that down frees the
  // handles.
  for (SDL_GameController* controller : _controllers) SDL_GameControllerClose(controller);
}

float SdlInputSource::StickValue(Sint16 raw) {
  // Raw values reach -32768, which divides to slightly below -1, hence the clamp.
  const float v = Clamp(static_cast<float>(raw) / 32767.0f, -1, 1);
  const float magnitude = std::fabs(v);
  if (magnitude < kDeadZone) return 0;
  // Rescales what lies beyond the dead zone to 0..1, so output starts smoothly at its edge and
  // full tilt still gives 1. With a dead zone of 0.2, for instance, 0.6 becomes 0.4 / 0.8 = 0.5.
  return std::copysign((magnitude - kDeadZone) / (1 - kDeadZone), v);
}

// SDL may also announce these same devices with added events; Open's duplicate check makes the
// overlap harmless.
void SdlInputSource::OpenConnectedControllers() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) Open(i);
  }
}

void SdlInputSource::Open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  // SDL returns the same pointer for a device already open. Keeping one entry and one reference
  // per controller lets a single close release it.
  if (std::find(_controllers.begin(), _controllers.end(), controller) != _controllers.end()) {
    SDL_GameControllerClose(controller);  // opening twice only counted a reference
    return;
  }
  _controllers.push_back(controller);
}

// Takes an instance id, which stays with a device while it is connected, not the device index Open
// takes. An id not in the list changes nothing.
void SdlInputSource::Close(SDL_JoystickID instance) {
  for (auto it = _controllers.begin(); it != _controllers.end(); ++it) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instance) {
      SDL_GameControllerClose(*it);
      _controllers.erase(it);
      return;
    }
  }
}

// Returns true for each event type handled here, even when nothing was fed to Input, and false for
// the rest.
bool SdlInputSource::Handle(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Dropping the system's key repeat leaves one press per physical press.
      if (event.key.repeat) return true;
      const KeyCode key = FromScancode(event.key.keysym.scancode);
      if (key != KeyCode::None) input.FeedKey(key, event.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_TEXTINPUT:
      input.FeedText(event.text.text);
      return true;
    case SDL_MOUSEWHEEL: {
      // With flipped scrolling SDL reports the opposite sign: y = -1 becomes 1 and counts as
      // WheelUp.
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (notches == 0) return true;
      const KeyCode key = notches > 0 ? KeyCode::WheelUp : KeyCode::WheelDown;
      // A wheel has no held state, so press and release go in together. An event with y = 3 still
      // makes one press.
      input.FeedKey(key, true);
      input.FeedKey(key, false);
      return true;
    }
    case SDL_MOUSEMOTION:
      input.FeedPointerMove(ScreenPixels(event.motion.windowID, event.motion.x, event.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const Vector2 at = ScreenPixels(event.button.windowID, event.button.x, event.button.y);
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const KeyCode key = FromMouseButton(event.button.button);
      // The left button takes the pointer route because its position matters; its release also
      // counts as a tap, wherever the press began.
      if (key == KeyCode::Mouse0) {
        input.FeedPointerButton(down, at);
        if (!down) input.FeedTap(at);
      } else if (key != KeyCode::None) {
        input.FeedKey(key, down);
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives fingers as fractions of the window. It also moves the mouse with the first finger
      // down while no other is mirrored (and mirrors the mouse as a touch of its own, already seen as
      // the mouse): that finger stays the pointer, and every finger is a touch.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      const Vector2 at{Clamp(event.tfinger.x, 0, 1) * static_cast<float>(Screen::width()),
                       Clamp(event.tfinger.y, 0, 1) * static_cast<float>(Screen::height())};
      const auto finger = static_cast<std::int64_t>(event.tfinger.fingerId);
      const bool mirrored = _mirroring && _mirroredTouch == event.tfinger.touchId && _mirroredFinger == finger;
      if (event.type == SDL_FINGERDOWN) {
        // Later fingers are plain touches while the first is down. When it lifts, a finger already
        // resting does not take over; the next one to land does.
        const bool mirrors = !_mirroring && SDL_GetHintBoolean(SDL_HINT_TOUCH_MOUSE_EVENTS, SDL_TRUE);
        if (mirrors) {
          _mirroring = true;
          _mirroredTouch = event.tfinger.touchId;
          _mirroredFinger = finger;
        }
        input.FeedTouchDown(finger, at, mirrors);
      } else if (event.type == SDL_FINGERMOTION) {
        input.FeedTouchMove(finger, at);
      } else {
        if (mirrored) _mirroring = false;
        input.FeedTouchUp(finger, at);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const KeyCode key = FromControllerButton(event.cbutton.button);
      if (key != KeyCode::None) input.FeedKey(key, event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const float v = StickValue(event.caxis.value);
      // Triggers arrive as axes too and are ignored. The controller's id is not consulted, so all
      // pads drive the same four axes.
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: input.FeedAxis("Horizontal", v); break;
        case SDL_CONTROLLER_AXIS_LEFTY: input.FeedAxis("Vertical", -v); break;  // SDL's y points down
        case SDL_CONTROLLER_AXIS_RIGHTX: input.FeedAxis("AimX", v); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: input.FeedAxis("AimY", -v); break;
        default: break;
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // In an added event `which` is a device index; in a removed event it is an instance id. Open
      // and Close each expect their own kind.
      Open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      // A stick held when the cable came out must not keep the fighter walking.
      for (const char* axis : {"Horizontal", "Vertical", "AimX", "AimY"}) input.FeedAxis(axis, 0);
      // Held buttons need the same release. This list must cover each code FromControllerButton
      // can return, so extend both together.
      for (auto key : {KeyCode::GamepadA, KeyCode::GamepadB, KeyCode::GamepadX, KeyCode::GamepadY,
                       KeyCode::GamepadLeftShoulder, KeyCode::GamepadRightShoulder, KeyCode::GamepadStart,
                       KeyCode::GamepadBack, KeyCode::GamepadLeftStick, KeyCode::GamepadRightStick,
                       KeyCode::GamepadDPadUp, KeyCode::GamepadDPadDown, KeyCode::GamepadDPadLeft,
                       KeyCode::GamepadDPadRight}) {
        input.FeedKey(key, false);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace engine
