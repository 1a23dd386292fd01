/*
 * Turns events from different sources into one input state for each frame. Feed calls only queue
 * events; BeginFrame joins those held back last frame with the newly queued ones and hands them
 * one by one to Apply, which changes the state or asks for the event to wait. Waiting is how a
 * press and release that arrive together still show in two separate frames. The edge, tap and text
 * results last for one frame, while held keys, axis values and the pointer position carry over.
 * Axis and control names become small ids when fed, and these ids index tables that only grow.
 */
#include "engine/input/Input.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"

namespace engine {

namespace {
constexpr std::size_t kQueueReserve = 256;
constexpr std::size_t kTapReserve = 16;
}  // namespace

// The work list gets twice the queue's reserve because BeginFrame puts both the held-back and the
// new events into it.
Input::Input() {
  _queue.reserve(kQueueReserve);
  _carry.reserve(kQueueReserve);
  _work.reserve(2 * kQueueReserve);
  _taps.reserve(kTapReserve);
  _namedTaps.reserve(kTapReserve);
  _namedDrags.reserve(kTapReserve);
  _typed.reserve(64);
  _axes.reserve(16);
  _tapNames.reserve(16);

  // Binding an axis also registers its name, so the ids come out as Horizontal 0, Vertical 1, AimX
  // 2 and AimY 3. The two aim axes get no keys and move only by axis events.
  BindAxisKeys("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow);
  BindAxisKeys("Horizontal", KeyCode::A, KeyCode::D);
  BindAxisKeys("Horizontal", KeyCode::GamepadDPadLeft, KeyCode::GamepadDPadRight);
  BindAxisKeys("Vertical", KeyCode::DownArrow, KeyCode::UpArrow);
  BindAxisKeys("Vertical", KeyCode::S, KeyCode::W);
  BindAxisKeys("Vertical", KeyCode::GamepadDPadDown, KeyCode::GamepadDPadUp);
  AxisId("AimX");
  AxisId("AimY");
}

// The space (0x20) is the lowest character accepted; 0x7F, the delete character, lies above it and
// needs its own test.
bool Input::Typable(std::uint32_t codePoint) {
  return Utf8::IsScalar(codePoint) && codePoint >= 0x20 && codePoint != 0x7F;
}

Input& Input::Current() { return World::Current().input(); }

// ---- sources ------------------------------------------------------------------------------------------

void Input::Feed(const InputEvent& event) {
  // Queued events change nothing until the next BeginFrame. The recorder sees an event here, when
  // it is fed, and not when it is applied, so an event that is held back for a frame is still
  // recorded once. It gets this object too, since the ids in an event mean something only through
  // its name tables.
  _queue.push_back(event);
  if (_recorder) _recorder->Record(event, *this);
}

// The view points into the stored name, and adding another axis can move that storage, so use or
// copy it before a new name is added.
std::string_view Input::AxisName(std::uint16_t id) const {
  return id < _axes.size() ? std::string_view(_axes[id].name) : std::string_view();
}

std::string_view Input::TapName(std::uint16_t id) const {
  return id < _tapNames.size() ? std::string_view(_tapNames[id]) : std::string_view();
}

void Input::FeedKey(KeyCode key, bool down) {
  Feed(down ? InputEvent::KeyDownEvent(key) : InputEvent::KeyUpEvent(key));
}

void Input::FeedAxis(std::string_view axis, float value) { Feed(InputEvent::AxisEvent(AxisId(axis), value)); }

void Input::FeedPointerMove(Vector2 screenPosition) { Feed(InputEvent::PointerMoveEvent(screenPosition)); }

void Input::FeedPointerButton(bool down, Vector2 screenPosition) {
  Feed(down ? InputEvent::PointerDownEvent(screenPosition) : InputEvent::PointerUpEvent(screenPosition));
}

void Input::FeedTap(Vector2 screenPosition) { Feed(InputEvent::TapEvent(screenPosition)); }

void Input::FeedNamedTap(std::string_view buttonName) { Feed(InputEvent::NamedTapEvent(TapId(buttonName))); }

void Input::FeedTouchDown(std::int64_t finger, Vector2 screenPosition, bool pointer) {
  Feed(InputEvent::TouchEvent(InputEvent::Type::TouchDown, finger, screenPosition, pointer));
}

void Input::FeedTouchMove(std::int64_t finger, Vector2 screenPosition) {
  Feed(InputEvent::TouchEvent(InputEvent::Type::TouchMove, finger, screenPosition));
}

void Input::FeedTouchUp(std::int64_t finger, Vector2 screenPosition) {
  Feed(InputEvent::TouchEvent(InputEvent::Type::TouchUp, finger, screenPosition));
}

// One part that is not finite drops the whole offset: (NaN, 0.5) is sent as a default Vector2, not
// with its 0.5 kept.
void Input::FeedNamedDrag(std::string_view controlName, Vector2 offset) {
  const bool finite = std::isfinite(offset.x) && std::isfinite(offset.y);
  Feed(InputEvent::NamedDragEvent(TapId(controlName), finite ? offset : Vector2{}));
}

void Input::FeedNamedRelease(std::string_view controlName) { Feed(InputEvent::NamedReleaseEvent(TapId(controlName))); }

void Input::FeedText(std::string_view utf8) {
  std::size_t i = 0;
  std::uint32_t cp = 0;
  // The loop has no step of its own: it ends only because Utf8::Next moves i forward, on bad bytes
  // too.
  while (i < utf8.size()) {
    if (Utf8::Next(utf8, i, cp) && Typable(cp)) Feed(InputEvent::TextEvent(cp));
  }
}

// Only queues events, so the keys still read as held until the next BeginFrame, and a recorder
// gets the releases like other input.
void Input::ReleaseAll() {
  // A key may also be on its way down in the queue; a release of a key that is not held is ignored,
  // so releasing every key that is or will be down is safe.
  std::array<bool, kKeyCodeCount> release = _held;
  for (const auto* list : {&_carry, &_queue}) {
    for (const InputEvent& e : *list) {
      if (e.type == InputEvent::Type::KeyDown) release[Index(e.key)] = true;
      if (e.type == InputEvent::Type::PointerDown) release[Index(KeyCode::Mouse0)] = true;
    }
  }
  // Slot 0 is where Index puts codes outside the table, and Apply ignores it, so there is nothing
  // to release there.
  for (std::size_t i = 1; i < kKeyCodeCount; ++i) {
    if (!release[i]) continue;
    auto key = static_cast<KeyCode>(i);
    Feed(key == KeyCode::Mouse0 ? InputEvent::PointerUpEvent(_pointer) : InputEvent::KeyUpEvent(key));
  }
  // This resets only the value a stick or script set; the share that bound keys add goes away with
  // the key releases above.
  for (std::size_t a = 0; a < _axes.size(); ++a) Feed(InputEvent::AxisEvent(static_cast<std::uint16_t>(a), 0));
  // Fingers still down, and those on their way down, lift where they are (collected first: feeding
  // adds to the queue being read).
  std::vector<InputEvent> lifts;
  // A finger can get two lifts, one from this list and one from a queued touch. The second finds
  // the touch ended or gone and does nothing.
  for (std::size_t i = 0; i < _touchCount; ++i) {
    const Touch& t = _touches[i];
    if (!t.ended) lifts.push_back(InputEvent::TouchEvent(InputEvent::Type::TouchUp, t.finger, t.position));
  }
  for (const auto* list : {&_carry, &_queue}) {
    for (const InputEvent& e : *list) {
      if (e.type != InputEvent::Type::TouchDown) continue;
      lifts.push_back(InputEvent::TouchEvent(InputEvent::Type::TouchUp, e.finger, e.position));
    }
  }
  for (const InputEvent& lift : lifts) Feed(lift);
}

// An id is the index in the table and entries are never removed, so an id stays valid for the life
// of this object. The limit of 65535 names makes 65534 the highest id, which still fits in 16
// bits.
std::uint16_t Input::AxisId(std::string_view axis) {
  int found = FindAxis(axis);
  if (found >= 0) return static_cast<std::uint16_t>(found);
  if (_axes.size() >= kNameLimit) throw std::length_error("too many input axes");
  _axes.push_back({std::string(axis), 0});
  return static_cast<std::uint16_t>(_axes.size() - 1);
}

// Buttons and dragged controls share this one table, so the same name gives the same id for both.
std::uint16_t Input::TapId(std::string_view buttonName) {
  for (std::size_t i = 0; i < _tapNames.size(); ++i) {
    if (_tapNames[i] == buttonName) return static_cast<std::uint16_t>(i);
  }
  if (_tapNames.size() >= kNameLimit) throw std::length_error("too many tap names");
  _tapNames.emplace_back(buttonName);
  return static_cast<std::uint16_t>(_tapNames.size() - 1);
}

void Input::BindAxisKeys(std::string_view axis, KeyCode negative, KeyCode positive) {
  _axisKeys.push_back({AxisId(axis), negative, positive});
}

// ---- frame --------------------------------------------------------------------------------------------

void Input::BeginFrame() {
  // Everything that lasts one frame is dropped here, including named taps that nobody used. _held,
  // the axis values and _pointer are left alone because they describe a lasting state.
  _down.fill(false);
  _up.fill(false);
  _edged.fill(false);
  _carried.fill(false);
  _anyDown = false;
  _taps.clear();
  _namedTaps.clear();
  _typed.clear();
  _namedDrags.clear();
  _carriedFingerCount = 0;
  std::size_t kept = 0;
  // Drops the fingers that ended last frame and closes the gaps in place, keeping the order of
  // touching. Clearing began is also what lets a waiting lift through in ApplyTouch this time.
  for (std::size_t i = 0; i < _touchCount; ++i) {
    if (_touches[i].ended) continue;
    _touches[kept] = _touches[i];
    _touches[kept].began = false;
    ++kept;
  }
  _touchCount = kept;

  // Held-back events go first: they happened before anything queued since.
  _work.clear();
  // The events are copied out first because Apply's refusals are pushed to _carry during the loop,
  // which must not be the list being read.
  _work.insert(_work.end(), _carry.begin(), _carry.end());
  _work.insert(_work.end(), _queue.begin(), _queue.end());
  _carry.clear();
  _queue.clear();
  for (const InputEvent& e : _work) {
    if (!Apply(e)) _carry.push_back(e);
  }
}

bool Input::Apply(const InputEvent& e) {
  using Type = InputEvent::Type;
  // Returning true means the event is finished with, even if it was ignored; false sends it to
  // _carry. With down and up of one key in the queue, the down is applied and marks the key as
  // edged, the up waits, and the next frame applies it and sets _up. A second down behind that up
  // waits one frame more.
  switch (e.type) {
    case Type::KeyDown:
    case Type::KeyUp:
    case Type::PointerDown:
    case Type::PointerUp: {
      // Pointer buttons share the slot of Mouse0, so a pointer press and a Mouse0 key event follow
      // the same ordering and edge rules.
      const bool pointer = e.type == Type::PointerDown || e.type == Type::PointerUp;
      const std::size_t k = pointer ? Index(KeyCode::Mouse0) : Index(e.key);
      if (k == 0) return true;
      // Once one event of a key waits, the later ones wait too, so they stay in order.
      if (_edged[k] || _carried[k]) {
        _carried[k] = true;
        return false;
      }
      if (pointer) _pointer = e.position;
      const bool down = e.type == Type::KeyDown || e.type == Type::PointerDown;
      if (down == _held[k]) return true;  // auto-repeat, or a release of a key that was not held
      _held[k] = down;
      (down ? _down : _up)[k] = true;
      _edged[k] = true;
      if (down) _anyDown = true;
      return true;
    }
    case Type::PointerMove:
      // If a move overtook a waiting button event, that event would set the pointer back to its
      // older position next frame.
      if (_carried[Index(KeyCode::Mouse0)]) return false;
      _pointer = e.position;
      return true;
    case Type::Axis:
      // Values outside the range are cut, so 1.5 becomes 1, and NaN or infinity becomes 0, which
      // keeps it out of the sums in Axis.
      if (e.id < _axes.size()) _axes[e.id].value = std::isfinite(e.value) ? Clamp(e.value, -1, 1) : 0;
      return true;
    case Type::Tap:
      _taps.push_back(e.position);
      return true;
    case Type::NamedTap:
      // Feed takes events from outside with any id, and ConsumeTap indexes _tapNames without a
      // check, so unknown ids must stop here.
      if (e.id < _tapNames.size()) _namedTaps.push_back(e.id);
      return true;
    case Type::TouchDown:
    case Type::TouchMove:
    case Type::TouchUp:
      return ApplyTouch(e);
    case Type::NamedDrag:
    case Type::NamedRelease:
      if (e.id < _tapNames.size()) _namedDrags.push_back({e.id, e.position, e.type == Type::NamedRelease});
      return true;
    case Type::Text:
      Utf8::Append(e.codepoint, _typed);
      return true;
  }
  return true;
}

Input::Touch* Input::FindTouch(std::int64_t finger) {
  for (std::size_t i = 0; i < _touchCount; ++i) {
    if (_touches[i].finger == finger) return &_touches[i];
  }
  return nullptr;
}

bool Input::ApplyTouch(const InputEvent& e) {
  using Type = InputEvent::Type;
  // Lists the finger once, however many of its events wait, and returns false so that callers can
  // pass the result straight on.
  auto carry = [&] {
    bool listed = false;
    for (std::size_t i = 0; i < _carriedFingerCount; ++i) listed = listed || _carriedFingers[i] == e.finger;
    if (!listed && _carriedFingerCount < kMaxTouches) _carriedFingers[_carriedFingerCount++] = e.finger;
    return false;
  };
  for (std::size_t i = 0; i < _carriedFingerCount; ++i) {
    if (_carriedFingers[i] == e.finger) return false;
  }
  // A touch and lift in one batch go like this: the down adds an entry with began set, the lift
  // waits, the next BeginFrame clears began and the lift sets ended, and the frame after that
  // removes the entry.
  Touch* touch = FindTouch(e.finger);
  switch (e.type) {
    case Type::TouchDown:
      if (touch && touch->ended) return carry();  // lifted and touched again between two frames
      // A repeated down for a finger already on the screen only moves it; a second entry with the
      // same id would never be found by FindTouch.
      if (touch) {
        touch->position = e.position;
        return true;
      }
      // Fingers that ended this frame still take up a place. The later moves and lifts of a
      // refused finger find no entry and are ignored.
      if (_touchCount == kMaxTouches) return true;  // more fingers than anyone plays with
      _touches[_touchCount++] = {e.finger, e.position, true, false, e.pointer};
      return true;
    case Type::TouchMove:
      if (touch && !touch->ended) touch->position = e.position;
      return true;
    case Type::TouchUp:
      if (!touch || touch->ended) return true;
      if (touch->began) return carry();  // a quick touch: seen down for one frame first
      touch->position = e.position;
      touch->ended = true;
      return true;
    default:
      return true;
  }
}

// ---- state --------------------------------------------------------------------------------------------

int Input::FindAxis(std::string_view axis) const {
  for (std::size_t i = 0; i < _axes.size(); ++i) {
    if (_axes[i].name == axis) return static_cast<int>(i);
  }
  return -1;
}

float Input::Axis(std::string_view axis) const {
  const int id = FindAxis(axis);
  // Reading an unknown axis gives 0 and, unlike AxisId, does not add the name.
  if (id < 0) return 0;
  float value = _axes[static_cast<std::size_t>(id)].value;
  // The sum is clamped only after the last binding. With the stick at 1 and both D and A held, 1 +
  // 1 - 1 gives 1; clamping at each step would give 0.
  for (const AxisKeys& binding : _axisKeys) {
    if (binding.axis != id) continue;
    if (Key(binding.positive)) value += 1;
    if (Key(binding.negative)) value -= 1;
  }
  return Clamp(value, -1, 1);
}

void Input::ConsumeNamedTapAt(std::size_t index) {
  // Later taps move down by one, so a loop over NamedTaps must look at the same index again after
  // using one up.
  if (index < _namedTaps.size()) _namedTaps.erase(_namedTaps.begin() + static_cast<std::ptrdiff_t>(index));
}

// Uses up only the oldest tap of that name; two taps in one frame answer true twice.
bool Input::ConsumeTap(std::string_view buttonName) {
  for (std::size_t i = 0; i < _namedTaps.size(); ++i) {
    if (_tapNames[_namedTaps[i]] == buttonName) {
      _namedTaps.erase(_namedTaps.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

}  // namespace engine
