#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Input;

// A script that cannot be read or has a bad line; the message is "FILE:LINE: problem".
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Timed input for headless runs and bots, one event a line, times in seconds of the run's clock:
//
//   # walk right, jump, aim and fire
//   0.50 press Right
//   1.20 release Right
//   1.30 axis AimX 0.7
//   2.00 tap 320 240          a tap at a screen position
//   2.00 tap BtnPlay          a tap on the UI button of that name
//   3.00 pointer down 10 20   (also: pointer move X Y, pointer up [X Y])
//   3.50 type 250             typed text (one word), or one character by code: type U+0026
//   4.00 touch down 1 900 600 a finger (any id from 0) touches, moves, lifts: touch move ID X Y,
//                             touch up ID [X Y]; `touch down ID X Y pointer` is a finger the window
//                             system also moves the pointer with (recordings of touch screens)
//   4.20 aim-drag Stick 0.8 0 holds the stick control named Stick pushed to (x, y), fractions of its
//                             reach from -1 to 1, y up; aim-release Stick lifts it
//   9.0 quit
//
// Times never go backwards; events of one time keep their order. A `#` starts a comment anywhere.
class InputScript {
 public:
  struct Event {
    enum class Kind {
      Press,
      Release,
      Axis,
      Tap,
      NamedTap,
      PointerDown,
      PointerUp,
      PointerMove,
      Text,
      TouchDown,
      TouchMove,
      TouchUp,
      AimDrag,
      AimRelease,
      Quit
    };
    double time = 0;
    Kind kind = Kind::Quit;
    KeyCode key = KeyCode::None;
    std::string name;  // axis, button or control name, or the typed text
    float value = 0;
    Vector2 position;          // screen pixels, or a drag's offset
    bool hasPosition = false;  // `pointer up` and `touch up` may leave it out
    std::int64_t finger = 0;
    bool pointer = false;  // touch down ... pointer
    int line = 0;
  };

  // Throws InputScriptError.
  static InputScript Parse(std::string_view text, const std::string& fileName);
  static InputScript Load(const std::string& path);

  // Feeds every event whose time the clock (seconds) has reached and that was not fed yet. Returns true
  // once the quit line has been reached.
  bool FeedDue(double clockSeconds, Input& input);
  bool QuitReached() const { return _quitReached; }
  bool Finished() const { return _next >= _events.size(); }
  const std::vector<Event>& Events() const { return _events; }

 private:
  std::vector<Event> _events;
  std::size_t _next = 0;
  bool _quitReached = false;
  bool _hasPointer = false;
  Vector2 _pointer;
  // Where each finger of the script last was, for a `touch up` without a position.
  std::vector<std::pair<std::int64_t, Vector2>> _fingers;
};

}  // namespace engine
