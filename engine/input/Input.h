#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputRecorder;

// What the player presses, whatever the source. The SDL window, the gamepad and input scripts all
// push InputEvents through Feed; BeginFrame (run by the world at the start of every frame) turns the
// events that arrived since the last frame into this frame's state, so every source is seen the
// same way and at the same point of the frame.
//
// Edges last exactly one frame: GetKeyDown is true in the first frame after the press, GetKeyUp in the
// first frame after the release. A press and release of the same key (or pointer button) arriving
// between two frames are spread over two frames, so a quick tap is never lost.
//
// Named axes ("Horizontal", "Vertical", "AimX", "AimY" or any name a source uses) hold the last value
// a stick or script gave them, plus the keys bound to them (arrows, WASD and the d-pad drive
// Horizontal and Vertical), clamped to [-1, 1].
//
// Fingers on a touch screen are tracked each on its own (up to kMaxTouches at once), beside the one
// pointer that the mouse, or the window system's copy of the first finger, moves: a finger that lifts
// stays in the list for the frame it ended in, and one that touches and lifts between two frames is
// spread over two frames like a quick key press.
//
// Nothing here allocates once the axes and tap names in use have been seen: the queues are reserved
// and names become small ids the first time they are used.
class Input {
 public:
  Input();

  // ---- sources ----
  void Feed(const InputEvent& event);
  void FeedKey(KeyCode key, bool down);
  void FeedAxis(std::string_view axis, float value);
  void FeedPointerMove(Vector2 screenPosition);
  void FeedPointerButton(bool down, Vector2 screenPosition);
  void FeedTap(Vector2 screenPosition);
  // A tap on the UI button of that name (scripts use it; the UI reads it with ConsumeNamedTap).
  void FeedNamedTap(std::string_view buttonName);
  // Typed text (UTF-8), one event a character; bytes that are not UTF-8 and characters that are not
  // Typable are dropped.
  void FeedText(std::string_view utf8);
  // A character typed text carries: a Unicode scalar value that is no control character (keys are keys).
  static bool Typable(std::uint32_t codePoint);
  // A finger (any id the source gives it) touching, moving on and leaving the screen, in screen pixels.
  // `pointer`: the window system also moves the pointer with this finger (and taps with it).
  void FeedTouchDown(std::int64_t finger, Vector2 screenPosition, bool pointer = false);
  void FeedTouchMove(std::int64_t finger, Vector2 screenPosition);
  void FeedTouchUp(std::int64_t finger, Vector2 screenPosition);
  // A drag of the screen control of that name to `offset` (fractions of its reach, x right, y up) and its
  // release, as a finger would hold and lift it (scripts use it; a control reads NamedDrags).
  void FeedNamedDrag(std::string_view controlName, Vector2 offset);
  void FeedNamedRelease(std::string_view controlName);
  // Queues a release of everything held and recentres the axes (the window lost focus: the keys let go
  // meanwhile would otherwise stay down).
  void ReleaseAll();

  struct Touch {
    std::int64_t finger = 0;
    Vector2 position;
    bool began = false;  // touched this frame
    bool ended = false;  // lifted this frame (it is gone from the next)
    bool pointer = false;  // the pointer moves with it: its tap comes from the pointer's release
  };
  struct NamedDrag {
    std::uint16_t name = 0;  // a tap-name id
    Vector2 offset;
    bool release = false;
  };
  static constexpr std::size_t kMaxTouches = 10;
  // How many axis names, and how many tap names, one input layer holds; these axes it has from the start.
  static constexpr std::size_t kNameLimit = 0xFFFF;
  static constexpr std::array<std::string_view, 4> kBuiltInAxes{"Horizontal", "Vertical", "AimX", "AimY"};

  // Ids for names; the first use of a name adds it; a name beyond kNameLimit throws std::length_error.
  std::uint16_t AxisId(std::string_view axis);
  std::uint16_t TapId(std::string_view buttonName);
  // The names behind ids; empty for an id never handed out.
  std::string_view AxisName(std::uint16_t id) const;
  std::string_view TapName(std::uint16_t id) const;
  // Every event fed from now on is also handed to `recorder` (null stops); it stays the caller's.
  void SetRecorder(InputRecorder* recorder) { _recorder = recorder; }

  // Adds keys that push `axis` to -1 and +1 while held.
  void BindAxisKeys(std::string_view axis, KeyCode negative, KeyCode positive);

  // Turns the queued events into this frame's state. Called by the world.
  void BeginFrame();

  // ---- this frame's state ----
  bool Key(KeyCode key) const { return _held[Index(key)]; }
  bool KeyDown(KeyCode key) const { return _down[Index(key)]; }
  bool KeyUp(KeyCode key) const { return _up[Index(key)]; }
  bool AnyKeyDown() const { return _anyDown; }
  float Axis(std::string_view axis) const;
  Vector2 PointerPosition() const { return _pointer; }
  bool PointerHeld() const { return Key(KeyCode::Mouse0); }
  bool PointerDown() const { return KeyDown(KeyCode::Mouse0); }
  bool PointerUp() const { return KeyUp(KeyCode::Mouse0); }
  // Taps at a position seen this frame, in the order they came.
  const std::vector<Vector2>& Taps() const { return _taps; }
  // The text typed this frame (UTF-8), for text fields; keys stay keys as well.
  const std::string& TypedText() const { return _typed; }
  // True once per tap on that button name seen this frame; the tap is used up.
  bool ConsumeTap(std::string_view buttonName);
  // The named taps of this frame not used up yet, as tap-name ids (TapName gives the names).
  const std::vector<std::uint16_t>& NamedTaps() const { return _namedTaps; }
  // Uses up the named tap at `index` of NamedTaps.
  void ConsumeNamedTapAt(std::size_t index);
  // The fingers on the screen this frame, in the order they touched, with those lifted this frame.
  std::span<const Touch> Touches() const { return {_touches.data(), _touchCount}; }
  // The scripted drags and releases of named controls seen this frame, in the order they came.
  const std::vector<NamedDrag>& NamedDrags() const { return _namedDrags; }

  // ---- static access for game code (the current world's input) ----
  static Input& Current();
  static bool GetKey(KeyCode key) { return Current().Key(key); }
  static bool GetKeyDown(KeyCode key) { return Current().KeyDown(key); }
  static bool GetKeyUp(KeyCode key) { return Current().KeyUp(key); }
  static float GetAxis(std::string_view axis) { return Current().Axis(axis); }
  static Vector2 GetPointerPosition() { return Current().PointerPosition(); }
  static bool GetPointer() { return Current().PointerHeld(); }
  static bool GetPointerDown() { return Current().PointerDown(); }
  static bool GetPointerUp() { return Current().PointerUp(); }
  static bool ConsumeNamedTap(const std::string& name) { return Current().ConsumeTap(name); }

 private:
  struct AxisState {
    std::string name;
    float value = 0;
  };
  struct AxisKeys {
    std::uint16_t axis;
    KeyCode negative;
    KeyCode positive;
  };

  static std::size_t Index(KeyCode key) {
    auto i = static_cast<std::size_t>(key);
    return i < kKeyCodeCount ? i : 0;
  }
  int FindAxis(std::string_view axis) const;
  Touch* FindTouch(std::int64_t finger);
  bool ApplyTouch(const InputEvent& event);
  // False when the event has to wait for the next frame.
  bool Apply(const InputEvent& event);

  std::array<bool, kKeyCodeCount> _held{};
  std::array<bool, kKeyCodeCount> _down{};
  std::array<bool, kKeyCodeCount> _up{};
  // Keys whose state already changed in this BeginFrame; a second change waits a frame.
  std::array<bool, kKeyCodeCount> _edged{};
  std::array<bool, kKeyCodeCount> _carried{};
  bool _anyDown = false;

  std::vector<AxisState> _axes;
  std::vector<AxisKeys> _axisKeys;
  Vector2 _pointer;
  std::vector<Vector2> _taps;
  std::vector<std::string> _tapNames;
  InputRecorder* _recorder = nullptr;
  std::vector<std::uint16_t> _namedTaps;
  std::string _typed;
  std::array<Touch, kMaxTouches> _touches{};
  std::size_t _touchCount = 0;
  // Fingers with an event held back in this BeginFrame; their later events wait too.
  std::array<std::int64_t, kMaxTouches> _carriedFingers{};
  std::size_t _carriedFingerCount = 0;
  std::vector<NamedDrag> _namedDrags;

  std::vector<InputEvent> _queue;  // fed since the last frame
  std::vector<InputEvent> _carry;  // held back from the last frame
  std::vector<InputEvent> _work;
};

}  // namespace engine
